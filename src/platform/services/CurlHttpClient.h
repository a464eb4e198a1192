// CurlHttpClient: the desktop HttpClient on libcurl, which is loaded with the first request.
// One worker thread, owned by this module and started with that request, runs every transfer
// at once through a curl multi handle; finished transfers wait in a queue that OnPoll empties
// on the main thread, calling each callback there. Each transfer ends after `timeoutSeconds` at
// the latest (connecting included); only headers are kept, at most MaxHeaderBytes of them, and
// a transfer ends as soon as the final head is in (the body is never waited for). The
// destructor wakes the worker, drops the transfers in flight and joins it without waiting for
// them.
//
// Two options serve headless runs: `loopbackOnly` refuses every address beyond this machine at
// once (no traffic leaves it), and `deliverAfterPolls` hands each answer over exactly that many
// polls (frames) after its request, waiting for it at that poll if it has not come yet, so the
// frame an answer lands on does not depend on how fast the network was. Waiting blocks the
// frame, which only a run without a window may do.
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

    struct Options {
        double timeoutSeconds = DefaultTimeoutSeconds;
        bool loopbackOnly = false; ///< refuse hosts other than localhost, 127.x.x.x and ::1
        int deliverAfterPolls = 0; ///< > 0: answers land exactly this many polls after the Get
    };

    explicit CurlHttpClient(double timeoutSeconds = DefaultTimeoutSeconds);
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;
    int Pending() const override { return _pending; }

    void OnPoll(Engine& engine) override; ///< hands finished transfers to their callbacks

    /// Hands finished transfers to their callbacks now (tools and tests without an engine).
    /// With `deliverAfterPolls` set, OnPoll keeps to the fixed schedule instead.
    void Deliver();

    const Options& GetOptions() const { return _options; }

    /// Whether `url` names this machine (localhost, 127.0.0.0/8, ::1).
    static bool IsLoopbackUrl(const std::string& url);
    /// Whether `url`, an http(s) address, names a host by a plain name other than localhost:
    /// surely not this machine, told without the library. False when unsure.
    static bool NamesAnotherHost(const std::string& url);

private:
    struct Request {
        uint64_t id;
        std::string url;
    };
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };

    struct Waiting {
        uint64_t id;
        uint64_t duePoll; // with deliverAfterPolls: the poll that hands this answer over
        Callback done;
    };

    /// Loads the library and starts the worker on the first request; false when it cannot.
    bool StartWorker();
    void Run();
    void Finish(uint64_t id, HttpResponse response); // main thread: refused before sending
    void DeliverDue();

    const Options _options;
    const double _timeoutSeconds;
    void* _multi = nullptr; // CURLM*, touched by the worker only (and wakeup)
    bool _started = false;  // StartWorker has run (main thread)
    std::mutex _mutex;
    std::deque<Request> _requests;          // guarded by _mutex
    std::deque<Finished> _finished;         // guarded by _mutex
    bool _stopping = false;                 // guarded by _mutex
    std::condition_variable _finishedAdded; // signalled with _finished
    std::vector<Waiting> _callbacks;        // main thread only, in send order
    uint64_t _nextId = 1;
    uint64_t _polls = 0;
    int _pending = 0;
    std::thread _worker;
};

} // namespace platform
