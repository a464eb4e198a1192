// HttpClient: the engine's one way to the network, a plain HTTP GET. Get() returns at once; the
// answer (status and headers, or an error) is handed to the callback on the main thread, in the
// poll phase of a later frame, so the frame loop never waits for the network. A request that
// gets no answer within the client's timeout ends with an error. Callbacks still pending when
// the module goes away are dropped, never called. The desktop back end is CurlHttpClient; a
// browser build puts its fetch behind the same interface.
#pragma once

#include "platform/core/EngineModule.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
    int status = 0;    ///< HTTP status; 0 when no answer arrived
    std::string error; ///< why the request failed at the network level; empty when answered
    std::vector<std::pair<std::string, std::string>> headers; ///< in the order received

    /// Answered with a 2xx status.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    /// The first value of header `name` (names compare case-insensitively), if present.
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpClient : public EngineModule {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// Starts a GET of `url`; `done` runs on the main thread once it is answered or has failed.
    virtual void Get(const std::string& url, Callback done) = 0;
    /// Requests started and not yet handed back.
    virtual int Pending() const = 0;
};

} // namespace platform
