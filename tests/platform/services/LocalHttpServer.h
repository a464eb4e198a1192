// A tiny HTTP server for tests, on 127.0.0.1 at a free port, answering every request the same
// scripted way: a status with or without a Date header (after filler headers if asked), or no
// answer at all (the connection is held open until the server stops, or until AnswerHeld), or
// a valid head followed by a body that trickles in a byte at a time. The Date can be changed
// between requests. Counts the requests it has read.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::optional<std::string> date; ///< Date header value; none: no Date header
        bool answer = true;              ///< false: read the request and never answer
        size_t padding = 0;   ///< bytes of filler header lines sent before the Date header
        int holdFirst = 0;    ///< the first this many requests get no answer, as with `answer`
        bool trickle = false; ///< after the head, send the body a byte every 100 ms
        int delayMs = 0;      ///< wait this long before answering
    };

    explicit LocalHttpServer(Reply reply) : _reply(std::move(reply)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        ::listen(_listen, 16);
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        _stop = true;
        ::shutdown(_listen, SHUT_RDWR);
        ::close(_listen);
        _thread.join();
        for (std::thread& t : _tricklers)
            t.join();
        std::lock_guard lock(_mutex);
        for (int fd : _held)
            ::close(fd);
    }

    /// The Date header of later answers (AnswerHeld included).
    void SetDate(std::optional<std::string> date) {
        std::lock_guard lock(_mutex);
        _reply.date = std::move(date);
    }

    /// Answers the oldest `count` requests held so far (all by default) with the current
    /// reply, and closes them.
    void AnswerHeld(size_t count = SIZE_MAX) {
        std::vector<int> held;
        {
            std::lock_guard lock(_mutex);
            const size_t n = std::min(count, _held.size());
            held.assign(_held.begin(), _held.begin() + static_cast<std::ptrdiff_t>(n));
            _held.erase(_held.begin(), _held.begin() + static_cast<std::ptrdiff_t>(n));
        }
        for (int fd : held) {
            if (_reply.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(_reply.delayMs));
            const std::string response = Head() + "ok";
            ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(fd);
        }
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    int Requests() const { return _requests; }

    /// An address on which nothing listens (connections are refused).
    static std::string RefusingUrl() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }

private:
    void Serve() {
        while (!_stop) {
            int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            ++_requests;
            if (!_reply.answer || _requests <= _reply.holdFirst) {
                std::lock_guard lock(_mutex);
                _held.push_back(fd);
                continue;
            }
            if (_reply.trickle) {
                _tricklers.emplace_back([this, fd] { Trickle(fd); });
                continue;
            }
            if (_reply.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(_reply.delayMs));
            const std::string response = Head() + "ok";
            ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(fd);
        }
    }

    std::string Head(size_t contentLength = 2) {
        std::lock_guard lock(_mutex);
        std::string head = "HTTP/1.1 " + std::to_string(_reply.status) + " Status\r\n";
        for (size_t sent = 0; sent < _reply.padding; sent += 1000)
            head += "X-Filler: " + std::string(988, 'f') + "\r\n";
        if (_reply.date) head += "Date: " + *_reply.date + "\r\n";
        head +=
            "Content-Length: " + std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
        return head;
    }

    void Trickle(int fd) {
        const std::string head = Head(1000);
        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        for (int i = 0; i < 1000 && !_stop; ++i) {
            if (::send(fd, "x", 1, MSG_NOSIGNAL) < 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::close(fd);
    }

    Reply _reply;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::mutex _mutex;
    std::vector<int> _held;
    std::vector<std::thread> _tricklers; // touched by the serving thread, joined after it
    std::thread _thread;
};

} // namespace testing_http
