// The game's fixed text tables: the 34 military rank titles indexed by a captain's rank, and the two
// halves of generated ship names. Read by the flight HUD, the intelligence office, the hail dialogue,
// the star map and the ship-naming of the pursuit attacks.
//
// Surprising, and kept on purpose: rank 12 is the bare "中校" without the trainee prefix its band's
// first step would have, and shipnameA holds "γ" twice and no "δ".
#pragma once
#include <string>
#include <vector>

#include "core/StringM.h"
#include "engine/time/MonoBehaviour.h"

class StringManager : public eng::MonoBehaviour {
  ENG_COMPONENT(StringManager)
 public:
  std::vector<std::string> junXianLvStringList = {
      "实习*少尉", "精英*少尉", "荣耀*少尉", "实习*中尉", "精英*中尉", "荣耀*中尉", "实习*上尉",
      "精英*上尉", "荣耀*上尉", "实习*少校", "精英*少校", "荣耀*少校", "中校",      "精英*中校",
      "荣耀*中校", "实习*上校", "精英*上校", "荣耀*上校", "实习*尉将", "精英*尉将", "荣耀*尉将",
      "实习*校将", "精英*校将", "荣耀*校将", "实习*中将", "精英*中将", "荣耀*中将", "实习*星将",
      "精英*星将", "荣耀*星将", "实习*统帅", "精英*统帅", "荣耀*统帅", "银河统帅"};
  // Filled when the component starts; nothing reads it yet.
  std::vector<StringM> shangjincnNameList;
  std::vector<std::string> shipnameA = {"α", "β", "γ", "γ", "ε", "ͷ", "ζ", "η",
                                        "θ", "π", "ϟ", "φ", "χ", "ψ", "ω"};
  std::vector<std::string> shipnameB = {"Ⅰ号", "Ⅱ号", "Ⅲ号", "Ⅳ号", "Ⅴ号", "Ⅵ号", "Ⅶ号", "Ⅷ号", "Ⅸ号"};

  void Start() override;
};
