#include "platform/services/CurlHttpClient.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>

namespace platform {

namespace {

// One transfer in flight on the worker.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    HttpResponse response;
    size_t headerBytes = 0; // of the current response's header lines
    bool headersTooLong = false;
    int status = 0;            // from the current status line
    bool headComplete = false; // the final response's headers have all arrived
};

size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count; // a body that arrives with the head's last packet is ignored
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // A new status line (after a 100 Continue or a redirect) starts a fresh header list.
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();
        transfer->headerBytes = 0;
        const size_t space = line.find(' ');
        transfer->status = space == std::string_view::npos
                               ? 0
                               : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return size * count;
    }
    // The blank line ends a head. Only the headers are wanted, so the transfer stops at the end
    // of the final one (an interim 1xx head is followed by another): a body that comes slowly,
    // or never ends, cannot hold the answer back until the timeout.
    if (line == "\r\n" || line == "\n") {
        if (transfer->status < 200) return size * count;
        transfer->headComplete = true;
        return 0;
    }
    // The address is a setting, not a server we control: a response that never stops sending
    // headers ends the transfer (returning less than given fails it) instead of growing the
    // list for as long as the timeout allows.
    transfer->headerBytes += line.size();
    if (transfer->headerBytes > CurlHttpClient::MaxHeaderBytes) {
        transfer->headersTooLong = true;
        return 0;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return size * count;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() &&
               (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    };
    transfer->response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                            std::string(trim(line.substr(colon + 1))));
    return size * count;
}

// libcurl and its TLS stack are loaded on the first request, not with the executable: they
// are about a third of its libraries and most of their loading time, and most runs (headless
// ones always) never send a request. Once loaded the library stays for the process's life.
struct CurlLibrary {
    CURLcode (*globalInit)(long);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*easyStrerror)(CURLcode);
    void (*easyCleanup)(CURL*);
    CURLM* (*multiInit)();
    CURLMcode (*multiAddHandle)(CURLM*, CURL*);
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*multiPerform)(CURLM*, int*);
    CURLMsg* (*multiInfoRead)(CURLM*, int*);
    CURLMcode (*multiPoll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*);
    CURLMcode (*multiWakeup)(CURLM*);
    CURLMcode (*multiCleanup)(CURLM*);
    CURLU* (*url)();
    CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int);
    CURLUcode (*urlGet)(const CURLU*, CURLUPart, char**, unsigned int);
    void (*urlCleanup)(CURLU*);
    void (*free)(void*);

    /// The loaded library, or null when it or one of its functions is missing or it does not
    /// start (loaded once; thread-safe).
    static const CurlLibrary* Get() {
        static const std::unique_ptr<const CurlLibrary> loaded = Load();
        return loaded.get();
    }

private:
    static std::unique_ptr<const CurlLibrary> Load() {
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        auto lib = std::make_unique<CurlLibrary>();
        bool complete = true;
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(handle, name));
            complete = complete && fn;
        };
        bind(lib->globalInit, "curl_global_init");
        bind(lib->easyInit, "curl_easy_init");
        bind(lib->easySetopt, "curl_easy_setopt");
        bind(lib->easyGetinfo, "curl_easy_getinfo");
        bind(lib->easyStrerror, "curl_easy_strerror");
        bind(lib->easyCleanup, "curl_easy_cleanup");
        bind(lib->multiInit, "curl_multi_init");
        bind(lib->multiAddHandle, "curl_multi_add_handle");
        bind(lib->multiRemoveHandle, "curl_multi_remove_handle");
        bind(lib->multiPerform, "curl_multi_perform");
        bind(lib->multiInfoRead, "curl_multi_info_read");
        bind(lib->multiPoll, "curl_multi_poll");
        bind(lib->multiWakeup, "curl_multi_wakeup");
        bind(lib->multiCleanup, "curl_multi_cleanup");
        bind(lib->url, "curl_url");
        bind(lib->urlSet, "curl_url_set");
        bind(lib->urlGet, "curl_url_get");
        bind(lib->urlCleanup, "curl_url_cleanup");
        bind(lib->free, "curl_free");
        if (!complete || lib->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            ::dlclose(handle);
            return nullptr;
        }
        return lib;
    }
};

} // namespace

CurlHttpClient::CurlHttpClient(double timeoutSeconds)
    : CurlHttpClient(Options{.timeoutSeconds = timeoutSeconds}) {}

CurlHttpClient::CurlHttpClient(Options options)
    : _options(options), _timeoutSeconds(options.timeoutSeconds) {}

bool CurlHttpClient::StartWorker() {
    if (_started) return _multi != nullptr;
    _started = true;
    const CurlLibrary* curl = CurlLibrary::Get();
    _multi = curl ? curl->multiInit() : nullptr;
    if (!_multi) {
        Log::Warn("http", "the HTTP library did not start; every request will fail");
        return false;
    }
    _worker = std::thread([this] { Run(); });
    return true;
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (!_multi) return; // no request was ever sent: nothing was loaded or started
    const CurlLibrary& curl = *CurlLibrary::Get();
    curl.multiWakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    curl.multiCleanup(static_cast<CURLM*>(_multi));
}

bool CurlHttpClient::IsLoopbackUrl(const std::string& url) {
    const CurlLibrary* curl = CurlLibrary::Get();
    CURLU* parsed = curl ? curl->url() : nullptr;
    if (!parsed) return false;
    bool loopback = false;
    char* host = nullptr;
    if (curl->urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl->urlGet(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string h(host);
        std::transform(h.begin(), h.end(), h.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A dotted 127.x address only: "127.example.com" is a name like any other.
        const bool dotted127 =
            h.starts_with("127.") && std::all_of(h.begin(), h.end(), [](unsigned char c) {
                return c == '.' || std::isdigit(c);
            });
        loopback = h == "localhost" || h == "[::1]" || dotted127;
    }
    curl->free(host);
    curl->urlCleanup(parsed);
    return loopback;
}

bool CurlHttpClient::NamesAnotherHost(const std::string& url) {
    std::string text(url);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t start = 0;
    for (const char* scheme : {"http://", "https://"})
        if (text.starts_with(scheme)) start = std::strlen(scheme);
    if (start == 0) return false;
    std::string_view authority(text);
    authority = authority.substr(start, authority.find_first_of("/?#", start) - start);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority.substr(0, authority.find(':'));
    // Only a plain name with a letter no numeric address form uses (those are digits, a-f and
    // 'x'); anything else, "localhost" included, is left to the library's parser.
    const bool plain = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
    const bool named =
        std::any_of(host.begin(), host.end(), [](char c) { return c >= 'g' && c != 'x'; });
    while (host.ends_with('.'))
        host.remove_suffix(1);
    return plain && named && host != "localhost";
}

void CurlHttpClient::Get(const std::string& url, Callback done) {
    const uint64_t id = _nextId++;
    const uint64_t due = _polls + static_cast<uint64_t>(std::max(_options.deliverAfterPolls, 0));
    _callbacks.push_back({id, due, std::move(done)});
    ++_pending;
    // A name that is surely not this machine is refused without loading the library.
    if (_options.loopbackOnly && (NamesAnotherHost(url) || !IsLoopbackUrl(url))) {
        Log::Info("http", "{} is beyond this machine; this run reaches only local addresses", url);
        return Finish(id, HttpResponse{0, "addresses beyond this machine are off in this run", {}});
    }
    if (!StartWorker()) return Finish(id, HttpResponse{0, "the HTTP library did not start", {}});
    {
        std::lock_guard lock(_mutex);
        _requests.push_back({id, url});
    }
    CurlLibrary::Get()->multiWakeup(static_cast<CURLM*>(_multi));
}

void CurlHttpClient::Finish(uint64_t id, HttpResponse response) {
    std::lock_guard lock(_mutex);
    _finished.push_back({id, std::move(response)});
    _finishedAdded.notify_all();
}

void CurlHttpClient::OnPoll(Engine&) {
    ++_polls;
    if (_options.deliverAfterPolls > 0)
        DeliverDue();
    else
        Deliver();
}

void CurlHttpClient::Deliver() {
    std::deque<Finished> finished;
    {
        std::lock_guard lock(_mutex);
        finished.swap(_finished);
    }
    for (Finished& f : finished) {
        auto it = std::find_if(_callbacks.begin(), _callbacks.end(),
                               [&](const Waiting& w) { return w.id == f.id; });
        if (it == _callbacks.end()) continue;
        Callback done = std::move(it->done);
        _callbacks.erase(it);
        --_pending;
        if (done) done(f.response); // may start new requests
    }
}

void CurlHttpClient::DeliverDue() {
    // In send order, every request whose poll has come: its answer, waited for if need be. The
    // transfer's own timeout ends it with an error; the wait allows a second more for that.
    for (;;) {
        auto it = std::find_if(_callbacks.begin(), _callbacks.end(),
                               [this](const Waiting& w) { return w.duePoll <= _polls; });
        if (it == _callbacks.end()) return;
        const uint64_t id = it->id;
        HttpResponse response{0, "no answer by the frame it was due", {}};
        {
            std::unique_lock lock(_mutex);
            auto has = [&] {
                return std::any_of(_finished.begin(), _finished.end(),
                                   [id](const Finished& f) { return f.id == id; });
            };
            _finishedAdded.wait_for(lock, std::chrono::duration<double>(_timeoutSeconds + 1), has);
            auto f = std::find_if(_finished.begin(), _finished.end(),
                                  [id](const Finished& x) { return x.id == id; });
            if (f != _finished.end()) {
                response = std::move(f->response);
                _finished.erase(f);
            }
        }
        Callback done = std::move(it->done);
        _callbacks.erase(it);
        --_pending;
        if (done) done(response); // may start new requests, due on later polls
    }
}

void CurlHttpClient::Run() {
    const CurlLibrary& curl = *CurlLibrary::Get();
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    const long timeoutMs = static_cast<long>(_timeoutSeconds * 1000);
    for (;;) {
        std::deque<Request> started;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            started.swap(_requests);
        }
        for (Request& r : started) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = r.id;
            CURL* easy = curl.easyInit();
            transfer->easy = easy;
            curl.easySetopt(easy, CURLOPT_URL, r.url.c_str());
            curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
            curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
            curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
            curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
            // The address is a setting: it may name plain HTTP or HTTPS and nothing else.
            curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &DiscardBody);
            curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
            curl.easySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
            curl.multiAddHandle(multi, easy);
            running.emplace(easy, std::move(transfer));
        }

        int stillRunning = 0;
        curl.multiPerform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl.multiInfoRead(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            Transfer& t = *it->second;
            if (t.headComplete) {
                t.response.status = t.status; // stopped on purpose after the head
            } else if (msg->data.result == CURLE_OK) {
                long status = 0;
                curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                t.response.status = static_cast<int>(status);
            } else {
                t.response.status = 0;
                t.response.error = t.headersTooLong
                                       ? "the response's headers are longer than the limit"
                                       : curl.easyStrerror(msg->data.result);
                t.response.headers.clear();
            }
            curl.multiRemoveHandle(multi, t.easy);
            curl.easyCleanup(t.easy);
            {
                std::lock_guard lock(_mutex);
                _finished.push_back({t.id, std::move(t.response)});
                _finishedAdded.notify_all();
            }
            running.erase(it);
        }
        // Sleeps until a socket is ready, a request arrives (wakeup) or curl's own timers run.
        curl.multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : running) {
        curl.multiRemoveHandle(multi, easy);
        curl.easyCleanup(easy);
    }
}

} // namespace platform
