// The first flight's talk panel: the instruction line and the exit button, which ends the guided
// steps at any time.
#pragma once
#include <string>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ShipDateX;

class JiaochengUI : public eng::MonoBehaviour {
  ENG_COMPONENT(JiaochengUI)
 public:
  eng::Ref<eng::Text> jiaochengTalkTxt;
  // Asks whether the player wants the basic ship controls explained. Start does not show this one;
  // it opens with stringTalk0.
  std::string stringTalkA0 = "长官您好\n很高兴指导你基础操作，请问是否需要了解舰船基础操作";
  // The color tags tint the key names green and \n breaks the line. Literals side by side join
  // into one string, so a tag may begin in one and close in the next.
  std::string stringTalk0 =
      "长官您好\n很高兴指导你基础操作，请跟随我的指令，现在你需要移动到圆球附近。\n 按 "
      "[<color=#29FF00>[Ctrl]</color>]移动视角\n     按键 [<color=#29FF00>W</color>]向前移动\n     按键 "
      "[<color=#29FF00>S</color>] 向后移动 \n     按键 [<color=#29FF00>A</color>] 向左移动 \n    按键 "
      "[<color=#29FF00>D</color>] 向右移动\n    现在请按 <color=#29FF00>W</color> 键";
  // Vertical movement: Q moves the ship up, C moves it down.
  std::string stringTalk1 =
      "请继续移动到圆球附近 \n\n     按键 [<color=#29FF00>Q</color>] 操作舰船向上方移动\n    按键 "
      "[<color=#29FF00>C</color>] 操作舰船向下方移动";
  std::string stringTalk2 = "很好，操作舰船对你来说并不难，现在你需要击毁目标飞船";
  std::string stringTalk3 = "太棒了！请点击残骸，搜集残骸信息";
  std::string stringTalk4 =
      "信息采集完毕，你已经基本了解舰船的操作，现在我们需要将飞船靠近空间站轨道，出售采集的物品，请按绿色指示线移动至空间站";
  // The panel that the exit button hides.
  eng::Ref<eng::AnimatedPanel> jiaochengUIInterface;
  eng::Ref<eng::Button> jiaochengNobtn;
  int jiaochengUIIndex = 0;                // unused
  eng::Ref<ShipDateX> jiaocshipdax;        // unused

  void Start() override;
  void OnclickjiaochengNo();
  // Has the same effect as Say: the text replaces the current line.
  void JiaoChengDestroyShip(const std::string& text);
  void Say(const std::string& text);
};
