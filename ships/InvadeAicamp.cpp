/*
 * Registers the component type with the engine, with no fields to load.
 */
#include "ships/InvadeAicamp.h"

ENG_REGISTER(InvadeAicamp, eng::MonoBehaviour) {}
