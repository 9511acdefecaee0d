/*
 * Tracks whether the flagship is at a site, using separate distances for arriving and leaving.
 * Each distance broadcast runs CheckPtoTdistan, which changes the flag only when a threshold is
 * crossed, so the music fades once per departure.
 */
#include "world/ZhanshiHome.h"

#include "core/EventCenter.h"
#include "world/DebrisLinks.h"

ENG_REGISTER(ZhanshiHome, eng::MonoBehaviour) {
  t.field("isInzhanshiHoume", &ZhanshiHome::isInzhanshiHoume).field("ZhanshiHomeSp", &ZhanshiHome::ZhanshiHomeSp);
}

using namespace debris_links;

namespace {
OneCallBack Handler(ZhanshiHome* site) {
  return OneCallBack::Bind(eng::Ref<ZhanshiHome>(site), &ZhanshiHome::CheckPtoTdistan);
}
}  // namespace

void ZhanshiHome::OnEnable() { EventCenter::AddListener(OneEventType::Event_Player_distance, Handler(this)); }

void ZhanshiHome::OnDestroy() { EventCenter::RemoveListener(OneEventType::Event_Player_distance, Handler(this)); }

void ZhanshiHome::CheckPtoTdistan(const std::any&) {
  const float d = FlagshipDistance(*gameObject());
  // A negative distance gives no verdict and the flag stays as it is. It also holds between the
  // limits: at 600 a present flagship stays present and an absent one absent.
  if (d < 0) return;
  if (isInzhanshiHoume) {
    if (d > kOutDistance) {
      FadeMusic(*this);
      isInzhanshiHoume = false;
    }
  } else if (d <= kInDistance) {
    isInzhanshiHoume = true;
  }
}

std::vector<std::string> ZhanshiHome::CheckContent(const std::string& file, const ZhanshiHome& site) {
  if (site.ZhanshiHomeSp) return {};
  return {Fault(file, site.gameObject(), "ZhanshiHome", "ZhanshiHomeSp", "no picture for the warp list")};
}
