#include "export/export_operations.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "export/export_file.h"
#include "lang/text_ids.h"
#include "log/log_lines.h"
#include "platform/file_system.h"
#include "platform/parallel.h"
#include "stats/player_stats.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSessionsPerWorker = 16;
// How far the workers may run ahead of the session the progress has reached.
constexpr std::int64_t kSessionsAheadPerWorker = 64;
// A session's block, or the error that making it raised.
struct Piece {
    std::string text;
    std::exception_ptr error;
};

// Makes the sessions' blocks on all cores while the caller takes them one by one
// in session order. The workers stay a few sessions ahead of the caller, so only
// those blocks wait in memory; the workers stop when this goes.
class BlockMaker {
public:
    using Make = std::function<void(std::int64_t session, std::string& out)>;

    BlockMaker(std::int64_t count, unsigned workers, Make make)
        : make_(std::move(make)), made_(static_cast<std::size_t>(count)), count_(count),
          ahead_(std::int64_t{workers} * kSessionsAheadPerWorker) {
        for (unsigned w = 0; w < workers; ++w) workers_.emplace_back([this] { Work(); });
    }
    ~BlockMaker() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        workToDo_.notify_all();
    }
    BlockMaker(const BlockMaker&) = delete;
    BlockMaker& operator=(const BlockMaker&) = delete;

    // The next session's piece; calls whileWaiting every so often until it is made.
    [[nodiscard]] Piece TakeNext(const std::function<void()>& whileWaiting) {
        std::unique_lock lock(mutex_);
        auto& slot = made_[static_cast<std::size_t>(taken_)];
        while (!pieceMade_.wait_for(lock, kProgressPulse, [&] { return slot.has_value(); })) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
        Piece piece = std::move(*slot);
        slot.reset();
        ++taken_;
        if (waitingForRoom_ > 0 && next_ < taken_ + ahead_ / 2) workToDo_.notify_all();
        return piece;
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!stopped_ && next_ < count_ && next_ >= taken_ + ahead_) {
                // Until half the room is free again: woken one at a time, the
                // workers would only take turns at the lock.
                ++waitingForRoom_;
                workToDo_.wait(lock, [&] { return stopped_ || next_ < taken_ + ahead_ / 2; });
                --waitingForRoom_;
            }
            if (stopped_ || next_ >= count_) return;
            const std::int64_t session = next_++;
            lock.unlock();
            Piece piece;
            try {
                make_(session, piece.text);
            } catch (...) {
                piece.error = std::current_exception();
            }
            lock.lock();
            made_[static_cast<std::size_t>(session)] = std::move(piece);
            if (session == taken_) pieceMade_.notify_one();  // the one the caller waits for
        }
    }

    const Make make_;
    std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable pieceMade_;
    std::vector<std::optional<Piece>> made_;
    const std::int64_t count_;
    const std::int64_t ahead_;
    std::int64_t next_ = 0;   // the next session a worker takes
    std::int64_t taken_ = 0;  // sessions the caller has taken
    int waitingForRoom_ = 0;
    bool stopped_ = false;
    std::vector<std::jthread> workers_;  // last: they are joined before the rest goes
};

// The frame of the exports over every session: each session for which
// `written` holds goes into the file with its chat and all its players.
void ExportSessions(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target,
                    const std::function<bool(std::int64_t)>& written) {
    ProgressWindow progress(ui);
    const std::int32_t count = log.info().SessionCount;
    std::size_t expected = 0;
    for (std::int64_t i = 0; i < count; ++i) expected += EstimatedBlockSize(log, i);

    if (FileExists(target)) progress->SetMessage(texts.TextById(text::kZieldateiLaden));
    ExportFile file = LoadExportTarget(target, expected);

    const std::string running = texts.TextById(text::kExportLaeuft);
    progress->SetMessage(running);
    progress->SetProgressRange(0, count, 1);
    // The blocks only read the log, so they are made on all cores; the progress
    // takes them in session order and an error surfaces at its own session, as if
    // they were made one by one.
    BlockMaker blocks(count, WorkerCount(static_cast<std::uint64_t>(count), kSessionsPerWorker),
                      [&](std::int64_t session, std::string& out) {
                          if (written(session)) AppendSessionBlock(out, log, texts, session, log.SessionPlayers(session));
                      });
    for (std::int64_t i = 0; i < count; ++i) {
        Piece piece = blocks.TakeNext([&] { progress->SetMessage(running); });
        progress->CountLogin();
        if (piece.error) std::rethrow_exception(piece.error);
        file.text += piece.text;
        progress->StepProgress();
    }
    SaveExportFile(file, target, BackupFile::Remove,
                   [&] { progress->SetMessage(texts.TextById(text::kDateiSpeichern)); });
}

}  // namespace

void ExportSessionLeaf(const ConsoleLog& log, const Sprache& texts, const Interaction& /*ui*/,
                       const fs::path& target, std::string_view leafText, std::int64_t session) {
    const auto& entry = log.Session(session);
    const bool chat = leafText == texts.TextById(text::kChat);
    ExportFile file = LoadExportTarget(target, EstimatedBlockSize(log, session));
    AppendLine(file.text, log.lines().at(entry.BeginLine));
    if (chat) {
        AppendChatLines(file.text, log, session);
    } else {
        // Written also when the session holds no block of the player: all zeros.
        AppendPlayerBlock(file.text, log, texts, session, leafText);
        AppendSeparatorLine(file.text);
    }
    AppendLine(file.text, MakeSessionEndLine(entry, log.lines().at(entry.EndLine)));
    SaveExportFile(file, target, chat ? BackupFile::Keep : BackupFile::Remove);
}

void ExportSession(const ConsoleLog& log, const Sprache& texts, const Interaction& /*ui*/,
                   const fs::path& target, std::int64_t session) {
    ExportFile file = LoadExportTarget(target, EstimatedBlockSize(log, session));
    AppendSessionBlock(file.text, log, texts, session, log.SessionPlayers(session));
    SaveExportFile(file, target, BackupFile::Remove);
}

void ExportWholeLog(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target) {
    ExportSessions(log, texts, ui, target, [&](std::int64_t i) {
        return log.Session(i).PlayerCount != 0 || SessionHasChat(log, i);
    });
}

void ExportOverall(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target) {
    ExportSessions(log, texts, ui, target, [&](std::int64_t i) { return log.Session(i).PlayerCount != 0; });
}

void ExportPlayerSessions(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                          const fs::path& target, std::string_view playerName) {
    ExportSessions(log, texts, ui, target,
                   [&](std::int64_t i) { return GetSessionPlayerStats(log, i, playerName, texts).found; });
}

bool SessionHasChat(const ConsoleLog& log, std::int64_t session) {
    const auto& entry = log.Session(session);
    return !log.index().ChatLinesBetween(std::int64_t{entry.BeginLine} + 1, entry.EndLine).empty();
}

void RunExport(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
               const fs::path& target) {
    switch (request.kind) {
        case ExportKind::SessionLeaf:
            ExportSessionLeaf(log, texts, ui, target, request.text, request.session);
            break;
        case ExportKind::Session:
            ExportSession(log, texts, ui, target, request.session);
            break;
        case ExportKind::Overall:
            ExportOverall(log, texts, ui, target);
            break;
        case ExportKind::WholeLog:
            ExportWholeLog(log, texts, ui, target);
            break;
        case ExportKind::PlayerSessions:
            ExportPlayerSessions(log, texts, ui, target, request.text);
            break;
        case ExportKind::None:
            break;
    }
}

}  // namespace aerotally
