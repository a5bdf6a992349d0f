#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_vo.h"
#include "xxx/frame/net/http_request.h"
#include "xxx/frame/scene/object.h"

// The once-a-day fetch of the ad settings. Registered under NAME, it asks the ad server (at most
// once a day) on a worker thread, or without threads through a request polled once a frame
// (ad_object.*.cpp, chosen by GAME_THREADS); on the first frame after the answer is in it stores
// the answer and the fetch time in the stored settings, then leaves the registry. The frame loop
// never waits for the request.
class AdObject : public xxx::Object {
public:
    static const char* const NAME;
    static const char* const LAST_UPDATE_KEY;
    static const int ONE_DAY = 86400;
    // Answers hold one record per language; more than this are not stored.
    static const size_t MAX_RECORDS = 32;

    // The app's package name, sent as "app_key".
    static std::string packagename;

    AdObject();

    void onRegister() override;
    void update(float dt) override;

    // The server's answer body; "" when there is none (a blocking request, builds with threads).
    std::string getServerAdNo();
    // Worker thread (builds with threads): fetch when due, read the answer, then hand over through
    // `done`.
    static void* getAd(void* object);
    // The request of the ad settings; "" when there is no ad server address (one log line).
    std::string requestUrl();

    // Seconds since the epoch; tests set their own clock (null: the system clock).
    using Clock = int (*)();
    static void setClock(Clock clock);

private:
    // Starts the fetch; fetchFinished is asked every frame until the answer has been read.
    void startFetch();
    bool fetchFinished();
    static int now();
    bool isFetchDue(int time) const;
    void readAnswer(const std::string& body);
    void storeResults();

    std::vector<AdVo> ads;
    int lastUpdateTime;
    std::atomic<bool> done{false};
    bool workerRunning = false;
    std::unique_ptr<xxx::HttpRequest> request_;
};
