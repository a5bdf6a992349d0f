/*
 * Wraps an httplib server so that a test can hold back answers and inspect what arrived. The port
 * is bound on construction, so URLs can be built before start(). One mutex guards the recorded
 * requests and the release state, which server threads share with the test.
 */
#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A real HTTP server on 127.0.0.1 (a free port) for the tests. Handlers are added with on(), then
// start() serves them on a thread. Every request target (path and query as sent) is recorded.
class TestServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::string contentType;
    };

    TestServer() {
        // Runs before a handler is looked up, so requests for unknown paths are recorded too.
        // Unhandled lets normal routing continue.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back({req.method, req.target, req.get_header_value("Content-Type")});
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~TestServer() { stop(); }

    httplib::Server& server() { return server_; }
    void on(const std::string& path, const std::string& body, const std::string& type = "application/json") {
        server_.Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type.c_str());
        });
    }
    // A handler that gives no answer until release() (or the end of the test).
    void onSilent(const std::string& path) {
        server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Waiting gives up the mutex, so requests() still works meanwhile. The predicate lets
            // a handler that arrives after release() go on at once.
            releasedSignal_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
            res.set_content(silentBody_, "application/json");
        });
    }
    void release(const std::string& body = "") {
        std::lock_guard<std::mutex> lock(mutex_);
        silentBody_ = body;
        released_ = true;
        releasedSignal_.notify_all();
    }

    void start() {
        // The loop below returns once the server is running, so that a stop() straight afterwards
        // can end it.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        // Handlers still waiting would hold up the join, so they are released first, with the body
        // unchanged. The joinable() check allows a second call, as when TearDown() is followed by
        // the destructor.
        release(silentBody_);
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }
    std::vector<Request> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable releasedSignal_;
    bool released_ = false;
    std::string silentBody_;
    std::vector<Request> requests_;
};
