/*
 * Registers PhysicsProbe once, outside the header that several test files include.
 */
#include "physics_fixture.h"

namespace eng::test {
ENG_REGISTER(PhysicsProbe, Component) {}
}  // namespace eng::test
