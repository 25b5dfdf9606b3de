#include "export/export_operations.h"

#include <functional>
#include <string>

#include "export/export_file.h"
#include "lang/text_ids.h"
#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/concurrency.h"
#include "platform/file_system.h"
#include "platform/line_breaks.h"
#include "stats/player_stats.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSessionsPerWorker = 16;
// How far the workers may run ahead of the session the progress has reached.
constexpr std::int64_t kSessionsAheadPerWorker = 64;

// The frame of the exports over every session: each session for which
// `written` holds goes into the file with its chat and all its players.
void ExportSessions(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target,
                    const std::function<bool(std::int64_t)>& written, const std::function<void()>& logDone) {
    ProgressWindow progress(ui);
    const std::int32_t count = log.info().SessionCount;

    if (FileExists(target)) progress->SetMessage(texts.TextById(text::kZieldateiLaden));
    ExportWriter file(target, LoadExportTarget(target));

    const std::string running = texts.TextById(text::kExportLaeuft);
    progress->SetMessage(running);
    progress->SetProgressRange(0, count, 1);
    // The blocks only read the log, so they are made on all cores; the progress
    // takes them in session order and an error surfaces at its own session, as if
    // they were made one by one.
    {
        const unsigned workers = WorkerCount(static_cast<std::uint64_t>(count), kSessionsPerWorker);
        OrderedProducer<std::string> blocks(
            count, workers, std::int64_t{workers} * kSessionsAheadPerWorker, [&](std::int64_t session) {
                std::string block;
                if (written(session)) {
                    block.reserve(EstimatedBlockSize(log, session));
                    AppendSessionBlock(block, log, texts, session, log.SessionPlayers(session));
                }
                return block;
            });
        for (std::int64_t i = 0; i < count; ++i) {
            auto made = blocks.TakeNext([&] { progress->SetMessage(running); });
            progress->CountLogin();
            file.Append(made.Get());
            progress->StepProgress();
        }
    }  // the workers are joined: the log is read no more
    const auto save = [&] {
        file.Save(BackupFile::Remove, [&] { progress->SetMessage(texts.TextById(text::kDateiSpeichern)); });
    };
    if (!logDone) {
        save();
        return;
    }
    // Freeing a large log takes about as long as the flush: the two overlap.
    RunParallel(2, [&](unsigned worker) {
        if (worker == 0) {
            save();
        } else {
            logDone();
        }
    });
}

}  // namespace

void ExportSessionLeaf(const ConsoleLog& log, const Sprache& texts, const Interaction& /*ui*/, const fs::path& target,
                       std::string_view leafText, std::int64_t session) {
    const auto& entry = log.SessionAt(session);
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
    AppendLine(file.text, MakeSessionEndLine(entry, SessionClosingLine(log.lines(), entry)));
    SaveExportFile(file, target, chat ? BackupFile::Keep : BackupFile::Remove);
}

void ExportSession(const ConsoleLog& log, const Sprache& texts, const Interaction& /*ui*/, const fs::path& target,
                   std::int64_t session) {
    ExportFile file = LoadExportTarget(target, EstimatedBlockSize(log, session));
    AppendSessionBlock(file.text, log, texts, session, log.SessionPlayers(session));
    SaveExportFile(file, target, BackupFile::Remove);
}

void ExportWholeLog(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target,
                    const std::function<void()>& logDone) {
    ExportSessions(
        log, texts, ui, target,
        [&](std::int64_t i) { return log.SessionAt(i).PlayerCount != 0 || SessionHasChat(log, i); }, logDone);
}

void ExportOverall(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target,
                   const std::function<void()>& logDone) {
    ExportSessions(
        log, texts, ui, target, [&](std::int64_t i) { return log.SessionAt(i).PlayerCount != 0; }, logDone);
}

void ExportPlayerSessions(const ConsoleLog& log, const Sprache& texts, const Interaction& ui, const fs::path& target,
                          std::string_view playerName, const std::function<void()>& logDone) {
    ExportSessions(
        log, texts, ui, target, [&](std::int64_t i) { return GetSessionPlayerStats(log, i, playerName, texts).found; },
        logDone);
}

bool SessionHasChat(const ConsoleLog& log, std::int64_t session) {
    const auto& entry = log.SessionAt(session);
    return !log.index().ChatLinesBetween(std::int64_t{entry.BeginLine} + 1, entry.EndLine).empty();
}

void RunExport(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
               const fs::path& target, const std::function<void()>& logDone) {
    switch (request.kind) {
        case ExportKind::SessionLeaf: ExportSessionLeaf(log, texts, ui, target, request.text, request.session); break;
        case ExportKind::Session: ExportSession(log, texts, ui, target, request.session); break;
        case ExportKind::Overall: ExportOverall(log, texts, ui, target, logDone); break;
        case ExportKind::WholeLog: ExportWholeLog(log, texts, ui, target, logDone); break;
        case ExportKind::PlayerSessions: ExportPlayerSessions(log, texts, ui, target, request.text, logDone); break;
        case ExportKind::None: break;
    }
}

}  // namespace aerotally
