#pragma once
// Collects the log's lines in one large buffer and hands it to the sink in big
// chunks: per-line writes would make a gigabyte log take minutes.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "log_generator/game_time.h"
#include "log_generator/log_generator.h"

namespace aerotally::log_generator {

class LogBuffer {
public:
    LogBuffer(const LogSink& sink, bool crlf, StampLocale locale = StampLocale::UsEnglish);
    LogBuffer(const LogBuffer&) = delete;
    LogBuffer& operator=(const LogBuffer&) = delete;

    // The clock for the "[h:mm:ss AM] " stamp (or the locale's) of the lines that follow.
    void SetClock(GameTime time);

    // A line with the current 12-hour stamp; Append the text, then EndLine.
    void StartLine() {
        text_.append(clockStamp_);
        lastLineTime_ = clock_;
    }
    // A line with the date-time stamp of BEGIN and END lines.
    void StartDateTimeLine(GameTime time);
    void Append(std::string_view text) { text_.append(text); }
    void AppendNumber(int value) {
        char digits[12];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void EndLine();

    // Hands what is left to the sink.
    void Flush();
    // Bytes written so far, flushed or not.
    [[nodiscard]] std::uint64_t Size() const { return flushed_ + text_.size(); }
    // The stamp of the last line started.
    [[nodiscard]] GameTime LastLineTime() const { return lastLineTime_; }

private:
    const LogSink& sink_;
    std::string_view lineEnd_;
    StampLocale locale_;
    std::string text_;
    std::string clockStamp_;
    GameTime clock_{};
    GameTime lastLineTime_{};
    std::uint64_t flushed_ = 0;
};

}  // namespace aerotally::log_generator
