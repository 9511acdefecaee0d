// A text record of a level and its list of names (the bounty-name table of StringManager). Plain
// value; Clone is a copy of both fields.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/TypeInfo.h"

class StringM {
 public:
  ENG_RECORD(StringM)

  int stringLV = 0;
  std::vector<std::string> stringShipCnname;

  StringM() = default;
  StringM(int stringLV, std::vector<std::string> stringShipCnname)
      : stringLV(stringLV), stringShipCnname(std::move(stringShipCnname)) {}

  StringM Clone() const { return *this; }
};
