/*
 * Gathers stamped lines in one string and passes it to the sink when a finished line fills a
 * chunk, so a chunk is not cut inside a line. Callers set the clock, start, append and end each
 * line, and flush at the end.
 */
#include "log_generator/log_buffer.h"

namespace aerotally::log_generator {

namespace {

constexpr std::size_t kChunkSize = std::size_t{8} << 20;
// Room for the line that crosses the chunk size, so the buffer never reallocates.
constexpr std::size_t kLineRoom = 4096;

}  // namespace

LogBuffer::LogBuffer(const LogSink& sink, bool crlf, StampLocale locale)
    : sink_(sink), lineEnd_(crlf ? "\r\n" : "\n"), locale_(locale) {
    text_.reserve(kChunkSize + kLineRoom);
    SetClock(GameTime{});
}

void LogBuffer::SetClock(GameTime time) {
    // Many lines share a second, so the stamp is formatted only when it changes; the empty check
    // lets the constructor's first call through.
    if (time == clock_ && !clockStamp_.empty()) return;
    clock_ = time;
    clockStamp_ = "[" + ClockStamp(time, locale_) + "] ";
}

void LogBuffer::StartDateTimeLine(GameTime time) {
    lastLineTime_ = time;
    text_.append("[").append(DateTimeStamp(time, locale_)).append("] ");
}

void LogBuffer::EndLine() {
    text_.append(lineEnd_);
    if (text_.size() >= kChunkSize) Flush();
}

void LogBuffer::Flush() {
    if (text_.empty()) return;
    sink_(text_);
    flushed_ += text_.size();
    text_.clear();
}

}  // namespace aerotally::log_generator
