/*
 * Fetches the ad settings at most once a day and carries them from the answer to the stored
 * settings. Registering schedules the per-frame update and starts the fetch, which fills
 * lastUpdateTime and ads; update waits until fetchFinished is true, then writes both out and
 * leaves. With threads, the worker owns those two members until done is set, so the frame side
 * must not touch them earlier. An object that is not due leaves the same way, with no records.
 */
#include "game/ads/ad_object.h"

#include <ctime>

#include "engine/base/log.h"
#include "engine/platform/package_name.h"
#include "engine/store/user_default.h"
#include "game/ads/box_const.h"
#include "xxx/frame/net/http.h"
#include "xxx/frame/net/json_util.h"
#include "xxx/frame/util/date_util.h"

namespace {

const char* const kRequestPath = "/api/checkad.php";

// Atomic because the worker thread may load the clock in now() while another thread sets it.
std::atomic<AdObject::Clock> clockSource{nullptr};

}  // namespace

const char* const AdObject::NAME = "AdObject";
const char* const AdObject::LAST_UPDATE_KEY = "ad_lastUpdateTime";
std::string AdObject::packagename;

AdObject::AdObject()
    : xxx::Object(NAME, nullptr),
      lastUpdateTime(engine::UserDefault::shared()->getIntegerForKey(LAST_UPDATE_KEY, 0)) {
    packagename = engine::packageName();
}

void AdObject::setClock(Clock clock) {
    clockSource.store(clock);
}

int AdObject::now() {
    Clock clock = clockSource.load();
    return clock ? clock() : xxx::DateUtil::getCurrentTime();
}

void AdObject::onRegister() {
    scheduleUpdate();
    startFetch();
}

// Due when there has been no fetch, the last one is more than a day old, or the stored time lies
// ahead of the clock (a clock set back would otherwise stop the fetches until it catches up).
bool AdObject::isFetchDue(int time) const {
    if (lastUpdateTime == 0) return true;
    // Widened before the addition so that a time near the top of int cannot overflow. A last fetch
    // at 1000000 is not due at 1086400 but is at 1086401.
    if (static_cast<long long>(lastUpdateTime) + ONE_DAY < time) return true;
    return lastUpdateTime > time;
}

std::string AdObject::requestUrl() {
    if (BoxConst::HOST.empty()) {
        engine::log("AdObject: no ad server address, nothing asked");
        return "";
    }
    time_t seconds = now();
    tm date{};
    // Fills the local tm; localtime would use a shared buffer that another thread could overwrite
    // before the date is formatted.
    localtime_r(&seconds, &date);
    xxx::Http::Params params{{"app_key", packagename},
                             {"ad_date", xxx::DateUtil::formatTime("%Y%m%d", &date)}};
    return BoxConst::HOST + kRequestPath + "?" + xxx::Http::buildParams(params);
}

void AdObject::readAnswer(const std::string& body) {
    xxx::JsonNode root = xxx::JsonUtil::parseJSON(body);
    if (!root) {
        engine::log("AdObject: the answer of the ad server is not JSON, nothing stored");
        return;
    }
    std::vector<const cJSON*> records = xxx::JsonUtil::parseJSONArray(root.get());
    int elements = cJSON_GetArraySize(root.get());
    if (static_cast<size_t>(elements) > records.size()) {
        engine::log("AdObject: %d elements of the answer are not records, skipped",
                    elements - static_cast<int>(records.size()));
    }
    if (records.size() > MAX_RECORDS) {
        engine::log("AdObject: the answer holds %zu records, only the first %zu are stored", records.size(),
                    MAX_RECORDS);
        records.resize(MAX_RECORDS);
    }
    for (const cJSON* record : records) ads.emplace_back(record);
}

void AdObject::update(float) {
    if (!fetchFinished()) return;
    unscheduleUpdate();
    storeResults();
    // Another object may have taken the name meanwhile; only this one leaves.
    if (getOtherObject(getName()) == this) removeSelf();
    // Gives back the reference taken in startFetch. This stays last because release may destroy
    // the object, after which no member may be touched.
    if (workerRunning) {
        workerRunning = false;
        release();
    }
}

void AdObject::storeResults() {
    engine::UserDefault* store = engine::UserDefault::shared();
    store->setIntegerForKey(LAST_UPDATE_KEY, lastUpdateTime);
    // Records are written in answer order, so a repeated language ends with its last record;
    // languages not in the answer keep their stored values.
    for (const AdVo& ad : ads) ad.update();
    store->flush();
}
