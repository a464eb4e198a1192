/*
 * Turns analytics events into JSON lines, collects them in a memory buffer and appends that buffer
 * to a file on flush. Send touches only the buffer; Flush first moves a full file aside, then
 * opens the file if no descriptor is held, and writes until the buffer is empty or a write fails.
 * Opening can itself put a newline at the buffer's head, so the buffer may hold a byte that no
 * event added. Two flags keep a lasting failure from logging a warning at every event or flush.
 */
#include "platform/services/NdjsonAnalyticsSink.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

NdjsonAnalyticsSink::NdjsonAnalyticsSink(std::string path, size_t maxFileBytes)
    : _path(std::move(path)), _maxFileBytes(maxFileBytes) {
    if (!OpenFile())
        Log::Warn("analytics", "cannot open {}: {}; retrying at the next flush", _path,
                  std::strerror(errno));
}

NdjsonAnalyticsSink::~NdjsonAnalyticsSink() {
    Flush();
    if (_fd >= 0) ::close(_fd);
}

bool NdjsonAnalyticsSink::OpenFile() {
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) return false;
    // A run killed in the middle of a write can leave a line without its newline; start on a
    // fresh line so the next event does not run into it.
    struct stat st {};
    // Later writes add to this count, so the size check before a flush needs no further fstat.
    _fileBytes = ::fstat(_fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    if (_fileBytes > 0) {
        // The main descriptor is write-only, so the last byte is read through a second one. If
        // that fails, last stays a newline and nothing is added.
        int readFd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (readFd >= 0) {
            if (::pread(readFd, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(readFd);
        }
        if (last != '\n') {
            // The newline goes ahead of lines already buffered, because it must directly follow
            // the cut line in the file.
            std::string fixed(1, '\n');
            fixed += _buffer;
            _buffer.swap(fixed);
        }
    }
    return true;
}

std::string NdjsonAnalyticsSink::FormatLine(const AnalyticsEvent& event) {
    // The ordered variant keeps the fields in insertion order; plain nlohmann::json would sort
    // them by key.
    nlohmann::ordered_json line;
    line["service"] = event.service == AnalyticsService::Game ? "game" : "app";
    line["name"] = event.name;
    if (event.value) line["value"] = *event.value;
    if (event.service == AnalyticsService::App) {
        auto params = nlohmann::ordered_json::array();
        for (const auto& p : event.parameters) {
            nlohmann::ordered_json entry;
            entry["name"] = p.name;
            if (const auto* i = std::get_if<int64_t>(&p.value))
                entry["int"] = *i;
            else if (const auto* d = std::get_if<double>(&p.value))
                entry["double"] = *d;
            else
                entry["string"] = std::get<std::string>(p.value);
            params.push_back(std::move(entry));
        }
        line["params"] = std::move(params);
    }
    line["time"] = event.gameTime;
    // Replacing bad UTF-8 keeps a stray byte in a name from throwing out of the frame loop.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void NdjsonAnalyticsSink::Send(const AnalyticsEvent& event) {
    std::string line = FormatLine(event);
    // The new event is the one dropped; lines already waiting are kept.
    if (_buffer.size() + line.size() > MaxBufferedBytes) {
        if (!_warnedDrop) Log::Warn("analytics", "{}: cannot be written; dropping events", _path);
        _warnedDrop = true;
        return;
    }
    _buffer += line;
}

void NdjsonAnalyticsSink::RotateIfFull() {
    // An empty file is never moved aside, so a buffer larger than the limit still gets written.
    // With a limit of 100, a file of 90 bytes takes 10 more in place, while 11 more move it aside
    // first.
    if (_fd < 0 || _fileBytes == 0 || _fileBytes + _buffer.size() <= _maxFileBytes) return;
    ::close(_fd);
    _fd = -1;
    if (std::rename(_path.c_str(), (_path + ".1").c_str()) != 0) {
        Log::Warn("analytics", "cannot move {} aside: {}; it grows on", _path,
                  std::strerror(errno));
        _maxFileBytes = SIZE_MAX; // once said, not tried at every flush
    }
    // A line cut by a kill stays in the old file: the fresh one starts clean.
    if (!_buffer.empty() && _buffer.front() == '\n') _buffer.erase(0, 1);
    OpenFile();
}

void NdjsonAnalyticsSink::Flush() {
    if (_buffer.empty()) return;
    RotateIfFull();
    if (_fd < 0 && !OpenFile()) {
        if (!_warnedWrite)
            Log::Warn("analytics", "cannot open {}: {}", _path, std::strerror(errno));
        _warnedWrite = true;
        return;
    }
    size_t written = 0;
    while (written < _buffer.size()) {
        const ssize_t n = ::write(_fd, _buffer.data() + written, _buffer.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!_warnedWrite)
                Log::Warn("analytics", "writing {} failed: {}; keeping events for the next flush",
                          _path, std::strerror(errno));
            _warnedWrite = true;
            break;
        }
        written += static_cast<size_t>(n);
        _fileBytes += static_cast<size_t>(n);
    }
    // Only the bytes that reach the file leave the buffer, so after a failure the next flush
    // resumes at the first unwritten byte.
    _buffer.erase(0, written);
    if (written > 0) ::fsync(_fd);
    if (_buffer.empty()) {
        _warnedWrite = false;
        _warnedDrop = false;
    }
}

} // namespace platform
