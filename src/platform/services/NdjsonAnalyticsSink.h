// NdjsonAnalyticsSink: appends every analytics event as one JSON line to a file (normally
// analytics.ndjson in the data folder). Lines are buffered in memory and written and synced
// at Flush, which the AnalyticsModule calls at the end of frames with events and on
// pause/quit, together with the store's commit. Line layout, fields in this order:
//   {"service":"game","name":"Sell:World_1","value":12.0,"time":3.5}        design event
//   {"service":"app","name":"Upgrade","params":[{"name":"World","int":1}],"time":3.5}
// "value" only when the design event has one; "params" on app events, each with one of
// "int", "double" or "string"; "time" is game seconds.
#pragma once

#include "platform/services/AnalyticsSink.h"

#include <cstddef>
#include <string>

namespace platform {

class NdjsonAnalyticsSink : public AnalyticsSink {
public:
    /// Appends to `path` (created when missing). An unwritable file is warned about and
    /// retried at each Flush; events wait in memory up to MaxBufferedBytes, newer ones are
    /// then dropped (with a warning) so a broken disk cannot grow memory without bound. A file
    /// that would pass `maxFileBytes` becomes `<path>.1` (replacing an older one) and a fresh
    /// file is started, so the log of a long game never fills the disk.
    explicit NdjsonAnalyticsSink(std::string path, size_t maxFileBytes = DefaultMaxFileBytes);
    /// Flushes what is buffered and closes the file.
    ~NdjsonAnalyticsSink() override;
    NdjsonAnalyticsSink(const NdjsonAnalyticsSink&) = delete;
    NdjsonAnalyticsSink& operator=(const NdjsonAnalyticsSink&) = delete;

    void Send(const AnalyticsEvent& event) override;
    /// Writes the buffered lines and syncs the file.
    void Flush() override;

    /// The line written for `event`, newline included. Invalid UTF-8 in names is replaced.
    static std::string FormatLine(const AnalyticsEvent& event);
    size_t BufferedBytes() const { return _buffer.size(); }
    const std::string& Path() const { return _path; }

    static constexpr size_t MaxBufferedBytes = 4u << 20;
    /// About 65 game hours of events at the pace of a played game.
    static constexpr size_t DefaultMaxFileBytes = 8u << 20;

private:
    bool OpenFile();
    /// Moves a file that the buffered lines would take past the limit aside.
    void RotateIfFull();

    std::string _path;
    size_t _maxFileBytes;
    size_t _fileBytes = 0; ///< bytes in the open file
    std::string _buffer;
    int _fd = -1;
    bool _warnedWrite = false;
    bool _warnedDrop = false;
};

} // namespace platform
