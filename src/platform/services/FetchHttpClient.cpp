/*
 * Sends GETs through Emscripten's fetch and delivers the answers at a later poll. Get stores the
 * callback under an id and hands the browser a heap-allocated Request; Finish turns the result
 * into a response in the shared queue and frees the Request; OnPoll matches ids to callbacks. The
 * queue lives in a shared object that each Request keeps alive, so an answer can still arrive
 * after the client is destroyed.
 */
#ifdef __EMSCRIPTEN__

#include "platform/services/FetchHttpClient.h"

#include <algorithm>
#include <cstring>
#include <emscripten/fetch.h>
#include <string_view>

namespace platform {

namespace {

// One request in flight: its id and the queue its answer goes to.
struct Request {
    uint64_t id;
    std::shared_ptr<FetchHttpClient::Shared> shared;
};

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // The carriage return goes too, as ReadHeaders splits at the newline only.
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The response's header lines ("Name: value\r\n" each) as the browser lets the page read them.
std::vector<std::pair<std::string, std::string>> ReadHeaders(emscripten_fetch_t* fetch) {
    std::vector<std::pair<std::string, std::string>> headers;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    // One extra byte holds the terminating null; the resize below cuts the text back to it.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(std::strlen(text.c_str()));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (const auto colon = line.find(':'); colon != std::string_view::npos)
            headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        start = end + 1;
    }
    return headers;
}

void Finish(emscripten_fetch_t* fetch, bool answered) {
    auto* request = static_cast<Request*>(fetch->userData);
    HttpResponse response;
    // Emscripten also reports HTTP errors through onerror, so a 404 comes with `answered` false
    // but keeps its status and headers; only status 0 means that no answer came.
    response.status = answered || fetch->status != 0 ? fetch->status : 0;
    if (response.status == 0)
        response.error = "no answer from the server";
    else
        response.headers = ReadHeaders(fetch);
    if (request->shared->client) request->shared->finished.emplace_back(request->id, response);
    delete request;
    emscripten_fetch_close(fetch);
}

} // namespace

FetchHttpClient::FetchHttpClient(double timeoutSeconds)
    : _timeoutSeconds(timeoutSeconds), _shared(std::make_shared<Shared>()) {
    _shared->client = this;
}

FetchHttpClient::~FetchHttpClient() {
    _shared->client = nullptr; // answers still on their way are dropped
}

void FetchHttpClient::Get(const std::string& url, Callback done) {
    const uint64_t id = _nextId++;
    _callbacks.emplace_back(id, std::move(done));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(_timeoutSeconds * 1000);
    // Finish deletes it, whichever of the two handlers below runs.
    attr.userData = new Request{id, _shared};
    attr.onsuccess = [](emscripten_fetch_t* fetch) { Finish(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { Finish(fetch, false); };
    emscripten_fetch(&attr, url.c_str());
}

void FetchHttpClient::OnPoll(Engine&) {
    std::deque<std::pair<uint64_t, HttpResponse>> finished;
    // Emptied before the callbacks run, so an answer queued later waits for the next poll.
    finished.swap(_shared->finished);
    for (auto& [id, response] : finished) {
        auto it = std::find_if(_callbacks.begin(), _callbacks.end(),
                               [id = id](const auto& c) { return c.first == id; });
        if (it == _callbacks.end()) continue;
        // Moved out and erased first: a Get inside the callback appends to _callbacks, which can
        // invalidate the iterator.
        Callback done = std::move(it->second);
        _callbacks.erase(it);
        if (done) done(response); // may start new requests
    }
}

} // namespace platform

#endif
