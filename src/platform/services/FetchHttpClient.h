// FetchHttpClient: the browser build's HttpClient on the page's fetch. The browser runs each
// request and calls back on the main thread between frames; answers wait in a queue that OnPoll
// empties, so callbacks run in the poll phase as on the desktop. Each request ends after
// `timeoutSeconds` at the latest. The browser only shows the headers a server allows a page to
// read, so an address on another origin usually answers without its Date: the page passes its
// own origin as the time source (web/index.html).
#pragma once

#include "platform/services/HttpClient.h"

#include <deque>
#include <memory>

namespace platform {

class FetchHttpClient : public HttpClient {
public:
    static constexpr double DefaultTimeoutSeconds = 4;

    explicit FetchHttpClient(double timeoutSeconds = DefaultTimeoutSeconds);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;
    int Pending() const override { return static_cast<int>(_callbacks.size()); }

    void OnPoll(Engine& engine) override; ///< hands finished requests to their callbacks

    /// What a finished request hands back; shared with the browser's callbacks, which may come
    /// after this client is gone (they then find it detached and drop the answer).
    struct Shared {
        FetchHttpClient* client = nullptr;
        std::deque<std::pair<uint64_t, HttpResponse>> finished;
    };

private:
    const double _timeoutSeconds;
    std::shared_ptr<Shared> _shared;
    std::vector<std::pair<uint64_t, Callback>> _callbacks;
    uint64_t _nextId = 1;
};

} // namespace platform
