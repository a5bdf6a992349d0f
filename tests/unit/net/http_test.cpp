/*
 * Exercises the blocking HTTP calls, file downloads and the polled request against a server inside
 * the test process. A test registers its paths, starts the server, makes the call, then checks
 * some mix of the returned body, the requests the server recorded and the lines a LogCapture
 * caught. A failed fetch shows as an empty body with a log line, not as an exception. Timeouts and
 * the writable path are set through static calls and outlive a test, so the fixtures put them
 * back. Near the end, one table of rules is run through both the blocking and the polled way of
 * fetching, so the two cannot drift apart.
 */
#include "xxx/frame/net/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/platform.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "tests/unit/net/test_server.h"
#include "xxx/frame/net/http_request.h"
#include "xxx/frame/net/net.h"

namespace {

using xxx::Http;

TEST(HttpParams, JoinedInKeyOrderWithoutEscaping) {
    struct Case {
        Http::Params params;
        std::string query;
    };
    // Each row gives the pairs out of order or with awkward characters where that matters. For
    // example {b=2, a=1} must come out as "a=1&b=2", and the value "x&y z" must pass through
    // unchanged. An empty value still keeps its "=", as in "e=".
    const Case cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
        {{{"app_key", "com.x"}, {"ad_date", "20240131"}}, "ad_date=20240131&app_key=com.x"},
        {{{"B", "x"}, {"a", "y"}}, "B=x&a=y"},  // bytewise: upper case sorts first
        {{{"k", "x&y z"}, {"e", ""}}, "e=&k=x&y z"},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::buildParams(c.params), c.query);
}

// The state is a flag and not a counter: two calls of init are undone by a single cleanup, and a
// further cleanup changes nothing.
TEST(Net, InitAndCleanupToggleOnce) {
    xxx::Net::init();
    xxx::Net::init();
    EXPECT_TRUE(xxx::Net::isInit);
    xxx::Net::cleanup();
    EXPECT_FALSE(xxx::Net::isInit);
    xxx::Net::cleanup();
    EXPECT_FALSE(xxx::Net::isInit);
}

class HttpServer : public ::testing::Test {
protected:
    void TearDown() override {
        server.stop();
        // The limits are shared by all requests in the process. Without this reset, a test that
        // sets a 300 ms transfer limit would make later tests with large bodies fail by timing.
        Http::setTimeouts(10000, 30000);
    }
    TestServer server;
};

TEST_F(HttpServer, GetRequestCarriesPathAndOrderedQuery) {
    server.on("/api/page", "answer");
    server.start();

    EXPECT_EQ(Http::sendGetRequest(server.url("/api/page"), {{"b", "2"}, {"a", "1"}}), "answer");
    EXPECT_EQ(Http::sendGetRequest(server.url("/api/page"), {}), "answer");
    EXPECT_EQ(Http::getPage(server.url("/api/page")), "answer");

    auto requests = server.requests();
    // Three calls, three recorded requests in call order, so the indexes below match the calls
    // above.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/page?a=1&b=2");
    EXPECT_EQ(requests[1].target, "/api/page");  // an empty map leaves the URL as it is
    EXPECT_EQ(requests[2].target, "/api/page");
}

TEST_F(HttpServer, BodyComesBackByteForByte) {
    // The explicit length of 16 is needed because the text holds a zero byte: 11 bytes of JSON
    // (the Chinese character takes three), the zero, then "tail". Built from the pointer alone,
    // the string would stop at the zero and the test would prove nothing about binary bodies.
    std::string body("{\"a\":\"\xe4\xb8\xad\"}\0tail", 16);
    server.on("/bin", body, "application/octet-stream");
    std::string large(Http::kMaxBodyBytes, 'j');
    server.on("/large", large);
    server.start();

    EXPECT_EQ(Http::getPage(server.url("/bin")), body);
    EXPECT_EQ(Http::getPage(server.url("/large")), large);  // exactly at the limit
}

TEST_F(HttpServer, PostSendsTheParametersAsForm) {
    std::string body;  // read by the handler: the recorded request precedes the body
    // The handler fills body before the reply is sent, so the text is complete once
    // sendPostRequest has returned.
    server.server().Post("/form", [&body](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        res.set_content("posted", "text/plain");
    });
    server.start();

    EXPECT_EQ(Http::sendPostRequest(server.url("/form"), {{"z", "9"}, {"m", "a&b"}}), "posted");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/form");
    // The same joining as for a query: key order and no escaping, so the "&" inside the value of m
    // looks like a separator here.
    EXPECT_EQ(body, "m=a&b&z=9");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
}

// Values go out unescaped: "&" adds a parameter, and a URL that HTTP cannot carry (a blank, a line
// break that would start a header) is refused by libcurl and sends nothing.
TEST_F(HttpServer, UnescapedValuesCannotBreakOutOfTheQuery) {
    server.on("/q", "ok");
    server.start();
    LogCapture log;

    // The server sees two parameters, v=1 and extra=2, although the map held one.
    EXPECT_EQ(Http::sendGetRequest(server.url("/q"), {{"v", "1&extra=2"}}), "ok");
    EXPECT_EQ(Http::sendGetRequest(server.url("/q"), {{"v", "a b"}}), "");
    EXPECT_EQ(Http::sendGetRequest(server.url("/q"), {{"v", "a\r\nX-Injected: 1"}}), "");

    auto requests = server.requests();
    // Only the first of the three calls reached the server. The other two were refused before
    // anything was sent, and each accounts for one of the two log lines counted below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/q?v=1&extra=2");
    EXPECT_EQ(log.count("Http: request to \""), 2u);
}

TEST_F(HttpServer, OnlyHttpUrlsAreFetched) {
    LogCapture log;
    EXPECT_EQ(Http::getPage("file:///etc/hostname"), "");
    EXPECT_EQ(Http::getPage("dict://127.0.0.1:" + std::to_string(server.port()) + "/x"), "");
    EXPECT_EQ(log.count("Http: request to \""), 2u);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpServer, OversizedAnswerIsDropped) {
    // One byte over the cap. Together with the body of exactly kMaxBodyBytes in
    // BodyComesBackByteForByte, this pins the limit as inclusive.
    server.on("/huge", std::string(Http::kMaxBodyBytes + 1, 'x'));
    server.start();
    LogCapture log;

    EXPECT_EQ(Http::getPage(server.url("/huge")), "");
    EXPECT_TRUE(log.contains("is larger than"));
}

// A port that was free a moment ago: nothing listens there, so connecting is refused.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zero initialization leaves sin_port at 0, which asks the kernel to choose a free port in
    // bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // The chosen port is known only to the kernel until getsockname writes it back into address.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket was bound but never put into listening state, and closing it releases the port.
    // Another process could take the port afterwards, so callers should use the number at once.
    close(fd);
    // The port is stored in network byte order and has to be converted before it is printed into a
    // URL.
    return ntohs(address.sin_port);
}

TEST(HttpRefused, RefusedConnectionGivesEmptyBody) {
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/nothing";
    LogCapture log;

    EXPECT_EQ(Http::getPage(url), "");
    EXPECT_TRUE(log.contains("Http: request to \"" + url + "\" failed: Couldn't connect"));
}

// The limits are real time inside libcurl, so they are set short here.
TEST_F(HttpServer, SilentServerIsGivenUpAfterTheTransferLimit) {
    server.onSilent("/silent");
    server.start();
    Http::setTimeouts(2000, 300);
    LogCapture log;

    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Http::getPage(server.url("/silent")), "");
    // The transfer limit is 300 ms. The bound of 5 seconds is far wider, so a slow machine does
    // not fail the test, yet a wait that ignores the limit still shows.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(log.contains("Timeout"));
}

TEST_F(HttpServer, TricklingServerIsGivenUpAfterTheTransferLimit) {
    std::atomic<bool> stop{false};
    server.server().Get("/trickle", [&stop](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&stop](size_t, httplib::DataSink& sink) {
            // Returning false makes httplib abandon the response, which ends the otherwise endless
            // stream.
            if (stop) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Four bytes every 20 ms keep the connection busy, so a limit on idle time would not
            // trigger. Only a limit on the whole transfer ends it, after about 15 writes or 60
            // bytes, and the part received by then must not be returned as a body.
            return sink.write("[[[[", 4);
        });
    });
    server.start();
    Http::setTimeouts(2000, 300);

    EXPECT_EQ(Http::getPage(server.url("/trickle")), "");
    stop = true;
}

class HttpDownload : public HttpServer {
protected:
    // Downloads take a name relative to the writable path, so the path is pointed at this test's
    // own temporary folder, with a trailing slash.
    void SetUp() override { engine::Platform::setWritablePath(folder + "/"); }
    void TearDown() override {
        engine::Platform::setWritablePath("");
        HttpServer::TearDown();
    }
    // Reads in binary mode so that zero bytes and line ends survive. A file that does not exist
    // gives "", the same as an empty one, so compare with non-empty text when existence matters.
    std::string read(const std::string& name) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder temp;
    // Bound to temp, so it must stay declared after it: members are initialized in declaration
    // order.
    const std::string& folder = temp.path();
};

TEST_F(HttpDownload, WritesTheBodyIntoTheWritableFolder) {
    server.on("/file", std::string("pic\0ture", 8), "application/octet-stream");
    server.start();

    Http::downloadFile(server.url("/file"), "saved.bin");
    EXPECT_EQ(read("saved.bin"), std::string("pic\0ture", 8));
    // The ".part" file must be gone after a success as well as after a failure.
    EXPECT_FALSE(std::filesystem::exists(folder + "/saved.bin.part"));
}

TEST_F(HttpDownload, FailedTransferKeepsTheEarlierFile) {
    server.start();
    // The stream is a temporary and closes at the end of this statement, so "earlier" is on disk
    // before the download starts.
    std::ofstream(folder + "/saved.bin") << "earlier";
    LogCapture log;

    Http::downloadFile("http://127.0.0.1:" + std::to_string(closedPort()) + "/file", "saved.bin");
    EXPECT_EQ(read("saved.bin"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(folder + "/saved.bin.part"));
    EXPECT_TRUE(log.contains("Http: download of"));
}

TEST_F(HttpDownload, NamesOutsideTheFolderAreRefused) {
    server.on("/file", "x");
    server.start();
    LogCapture log;

    // The third name begins inside the folder but ends above it: "a" goes one level down and the
    // two ".." go two levels up. A check of the first characters alone would miss it.
    for (const char* name : {"../escape.bin", "/absolute.bin", "a/../../b", ""}) {
        Http::downloadFile(server.url("/file"), name);
    }
    EXPECT_EQ(log.count("Http: refused to download"), 4u);
    // The name is judged before the network is used, so a refused download costs no request.
    EXPECT_TRUE(server.requests().empty());
}

// The rule every transport shares, from the table the browser's test reads too.
struct RuleCase {
    std::string path;
    std::string body;
    std::string line;  // "" for none
};

std::vector<RuleCase> ruleCases() {
    // If the file cannot be opened, no row is read and the result is empty. The caller checks the
    // number of cases, so this cannot pass as a run without failures.
    std::ifstream in(HTTP_RULES_FILE);
    std::vector<RuleCase> cases;
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::vector<std::string> fields;
        size_t at = 0;
        // Cuts the row at each tab. For "/small", "hello" and "-" joined by tabs, at moves from 0
        // to 7 to 13. The loop pushes the first two fields, and the last has no tab after it, so
        // it is pushed below.
        for (size_t tab; (tab = row.find('\t', at)) != std::string::npos; at = tab + 1)
            fields.push_back(row.substr(at, tab - at));
        fields.push_back(row.substr(at));
        // A row without exactly three fields is dropped silently and shows up only as a wrong
        // count in the caller.
        if (fields.size() != 3) continue;
        // A "-" in the table stands for an empty field, so an empty body or an absent log line
        // stays visible in the file.
        for (std::string& field : fields)
            if (field == "-") field.clear();
        cases.push_back({fields[0], fields[1], fields[2]});
    }
    return cases;
}

// 50 MiB, or 52428800 bytes.
constexpr size_t kBigBytes = 50u << 20;

// The paths of the table: a /big answer counts the bytes it got out before the client stopped it.
void serveRulePaths(TestServer& server, std::atomic<size_t>& bigSent) {
    server.on("/small", "hello", "text/plain");
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        // A client that followed the redirect would return "hello" from /small instead of "moved",
        // so the body alone tells the two behaviours apart.
        res.set_header("Location", "/small");
        res.set_content("moved", "text/plain");
    });
    // Shared by the handlers, which run long after this function has returned. Each lambda holds
    // its own reference to the 64 KiB block.
    auto chunk = std::make_shared<std::string>(64 * 1024, 'x');
    server.server().Get("/big", [&bigSent, chunk](const httplib::Request&, httplib::Response& res) {
        // With the size given, httplib announces it in Content-Length, so a client can refuse the
        // answer before reading the body.
        res.set_content_provider(kBigBytes, "application/octet-stream",
                                 [&bigSent, chunk](size_t offset, size_t length, httplib::DataSink& sink) {
                                     size_t n = std::min(length, chunk->size());
                                     // A failed write means the client has closed the connection.
                                     // Returning false stops the provider, and bigSent keeps the
                                     // amount reached before that.
                                     if (!sink.write(chunk->data(), n)) return false;
                                     bigSent = offset + n;
                                     return true;
                                 });
    });
    server.server().Get(
        "/big-unannounced", [&bigSent, chunk](const httplib::Request&, httplib::Response& res) {
            // Chunked, so no length is announced: the client can notice the excess only by
            // counting what arrives.
            res.set_chunked_content_provider("application/octet-stream",
                                             [&bigSent, chunk](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= kBigBytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 if (!sink.write(chunk->data(), chunk->size())) return false;
                                                 bigSent = offset + chunk->size();
                                                 return true;
                                             });
        });
}

// The request that completes later, polled as a frame loop would: the build's transport.
std::string pollToEnd(xxx::HttpRequest& request) {
    // At least 20 seconds of waiting before giving up, so a request that never ends fails its
    // comparison through the text below instead of hanging the run.
    for (int i = 0; i < 20000 && !request.poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Polls once more even after the loop saw the end, which relies on poll staying true for a
    // finished request.
    return request.poll() ? request.body() : "<still running>";
}

TEST_F(HttpServer, PolledRequestGivesTheBodyOrOneLineAndNothing) {
    server.on("/page", "answer");
    server.on("/huge", std::string(Http::kMaxBodyBytes + 1, 'x'));
    server.onSilent("/silent");
    server.start();
    Http::setTimeouts(2000, 300);
    struct Case {
        std::string url;
        std::string body;
        const char* line;
    };
    const Case cases[] = {
        {server.url("/page?a=1&b=2"), "answer", nullptr},
        {server.url("/huge"), "", "is larger than"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/nothing", "", "Http: request to"},
        {server.url("/silent"), "", "Timeout"},
        {"file:///etc/hostname", "", "Http: request to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each case, so the count of 1 below cannot include lines from an
        // earlier URL.
        LogCapture log;
        std::unique_ptr<xxx::HttpRequest> request = xxx::HttpRequest::create();
        request->start(c.url);
        EXPECT_EQ(pollToEnd(*request), c.body);
        if (c.line) {
            EXPECT_EQ(log.count(c.line), 1u);
        }
        EXPECT_TRUE(request->poll());  // over for good
    }
    EXPECT_EQ(server.requests().at(0).target, "/page?a=1&b=2");
}

// Both libcurl paths (the worker's blocking page, the stepped polled request) keep the rule of
// the table: no redirect followed, a large answer cut off at the cap, an HTTP error's body given.
TEST_F(HttpServer, EveryTransportKeepsTheSameRuleForRedirectsAndLargeAnswers) {
    std::atomic<size_t> bigSent{0};
    serveRulePaths(server, bigSent);
    server.start();
    const std::vector<RuleCase> cases = ruleCases();
    // Guards the loops below: with a missing file or a malformed row they would check fewer cases,
    // or none, and still pass.
    ASSERT_EQ(cases.size(), 5u) << HTTP_RULES_FILE;
    for (bool polled : {false, true}) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(std::string(polled ? "polled " : "blocking ") + c.path);
            bigSent = 0;
            LogCapture log;
            std::string body;
            if (polled) {
                std::unique_ptr<xxx::HttpRequest> request = xxx::HttpRequest::create();
                request->start(server.url(c.path));
                body = pollToEnd(*request);
            } else {
                body = Http::getPage(server.url(c.path));
            }
            EXPECT_EQ(body, c.body);
            // Counts all captured lines, so an additional message fails the case even if the
            // expected one is there.
            EXPECT_EQ(log.lines().size(), c.line.empty() ? 0u : 1u);
            if (!c.line.empty()) {
                EXPECT_EQ(log.count(c.line), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
            }
            // Less than 10 MiB of the 50 may have been written. The count is taken at the server
            // and includes bytes still in socket buffers, so it can exceed what the client read.
            // For the small paths it stays 0.
            EXPECT_LT(bigSent.load(), kBigBytes / 5) << "the transfer stopped early";
        }
    }
}

// Polls return at once while the server holds its answer; the answer comes with a later poll.
TEST_F(HttpServer, PolledRequestNeverWaitsForTheServer) {
    server.onSilent("/held");
    server.start();
    std::unique_ptr<xxx::HttpRequest> request = xxx::HttpRequest::create();
    request->start(server.url("/held"));
    // Polls until the server has recorded the request, so the checks that follow concern an answer
    // being held and not a connection still being made.
    for (int i = 0; i < 5000 && server.requests().empty(); ++i) {
        EXPECT_FALSE(request->poll());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.requests().size(), 1u);
    // No sleep between these polls: each must report "not yet" while the server holds the answer.
    for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(request->poll());
    server.release("late");
    EXPECT_EQ(pollToEnd(*request), "late");
}

// Dropped while it runs, the request ends without an answer or a log line.
TEST_F(HttpServer, DroppedPolledRequestEndsQuietly) {
    server.onSilent("/held");
    server.start();
    LogCapture log;
    std::unique_ptr<xxx::HttpRequest> request = xxx::HttpRequest::create();
    request->start(server.url("/held"));
    // Drives the request until the server has it, so that it is dropped while waiting for an
    // answer.
    for (int i = 0; i < 5000 && server.requests().empty(); ++i) {
        request->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    request.reset();
    EXPECT_FALSE(log.contains("Http:"));
}

}  // namespace
