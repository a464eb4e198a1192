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
    /// then dropped (with a warning) so a broken disk cannot grow memory without bound.
    explicit NdjsonAnalyticsSink(std::string path);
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

private:
    bool OpenFile();

    std::string _path;
    std::string _buffer;
    int _fd = -1;
    bool _warnedWrite = false;
    bool _warnedDrop = false;
};

} // namespace platform
