// CurlHttpClient: the desktop HttpClient on libcurl. One worker thread, owned by this module,
// runs every transfer at once through a curl multi handle; finished transfers wait in a queue
// that OnPoll empties on the main thread, calling each callback there. Each transfer ends after
// `timeoutSeconds` at the latest (connecting included); only headers are kept (the body is
// dropped as it arrives), at most MaxHeaderBytes of them. The destructor wakes the worker, drops
// the transfers in flight and joins it without waiting for them.
#pragma once

#include "platform/services/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class CurlHttpClient : public HttpClient {
public:
    static constexpr double DefaultTimeoutSeconds = 4;
    /// Header lines of one response beyond this many bytes fail the request.
    static constexpr size_t MaxHeaderBytes = 64 * 1024;

    explicit CurlHttpClient(double timeoutSeconds = DefaultTimeoutSeconds);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;
    int Pending() const override { return _pending; }

    void OnPoll(Engine& engine) override; ///< hands finished transfers to their callbacks

    /// Hands finished transfers to their callbacks now (tools and tests without an engine).
    void Deliver();

private:
    struct Request {
        uint64_t id;
        std::string url;
    };
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };

    void Run();

    const double _timeoutSeconds;
    void* _multi = nullptr; // CURLM*, touched by the worker only (and wakeup)
    std::mutex _mutex;
    std::deque<Request> _requests;                         // guarded by _mutex
    std::deque<Finished> _finished;                        // guarded by _mutex
    bool _stopping = false;                                // guarded by _mutex
    std::vector<std::pair<uint64_t, Callback>> _callbacks; // main thread only
    uint64_t _nextId = 1;
    int _pending = 0;
    std::thread _worker;
};

} // namespace platform
