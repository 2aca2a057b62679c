// bear-rescue-events list|tail|export [--data-dir DIR]: what the analytics stand-ins stored.
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/terminal_text.h"
#include "engine/app/application.h"
#include "vendor/pipeline/event_store.h"

namespace {

// The usage text below names this number too; change both together.
constexpr int kTailCount = 20;

const char* kUsage =
    "usage: bear-rescue-events list|tail|export [--data-dir DIR]\n"
    "  list     every stored event, oldest first, one line each\n"
    "  tail     the newest 20\n"
    "  export   every event as one JSON object per line\n"
    "  --data-dir DIR  the game's data folder (default: the user's data folder)\n";

std::string IsoTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // Broken down as UTC, which the closing Z promises.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit pads the milliseconds to three: 45 becomes 1045,
    // then "045".
    return std::string(text) + "." + std::to_string(1000 + ms % 1000).substr(1) + "Z";
}

void PrintLine(const vendor::StoredEvent& e) {
    std::cout << IsoTime(e.timeMs) << ' ' << base::TerminalSafe(e.sdk) << ' ' << base::TerminalSafe(e.name) << ' ' << e.parameters << ' '
              << (e.sent ? "sent" : "unsent") << ' ' << e.id << '\n';
}

// The stored parameters are text; parsing them nests them as JSON instead of quoting them, so
// {"level":3} stays an object.
void PrintJson(const vendor::StoredEvent& e) {
    const nlohmann::json line = {{"id", e.id},
                                 {"device", e.device},
                                 {"sdk", e.sdk},
                                 {"name", e.name},
                                 {"parameters", nlohmann::json::parse(e.parameters, nullptr, false)},
                                 {"time", IsoTime(e.timeMs)},
                                 {"sent", e.sent}};
    // Indent -1 keeps the event on one line. Bytes that are not valid UTF-8 are replaced, where
    // the default handler would throw and end the export.
    std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

// Exit status 2 means wrong arguments, 1 a folder or store that cannot be read; help and a folder
// without a store both end with 0.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string command, folder;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (args[i] == "--data-dir") {
            // An option in the folder's place counts as a missing folder: "--data-dir --help" is
            // refused, not read as a folder named --help.
            if (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0) {
                std::cerr << "bear-rescue-events: --data-dir needs a folder\n" << kUsage;
                return 2;
            }
            folder = args[++i];
        } else if (command.empty() && (args[i] == "list" || args[i] == "tail" || args[i] == "export")) {
            // Accepted once only: in "list tail" the second word falls through to the unknown
            // argument branch.
            command = args[i];
        } else {
            std::cerr << "bear-rescue-events: unknown argument " << base::TerminalSafe(args[i]) << '\n' << kUsage;
            return 2;
        }
    }
    if (command.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (folder.empty()) folder = engine::Application::persistentDataPath();
    std::error_code ec;
    // With an error code these checks return false instead of throwing, so a folder that cannot be
    // examined ends here too.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "bear-rescue-events: " << base::TerminalSafe(folder)
                  << (std::filesystem::exists(folder, ec) ? " is not a folder\n" : ": no such folder\n");
        return 1;
    }
    // A missing store is an answer, not a failure: there are simply no events to show.
    if (!std::filesystem::exists(std::filesystem::path(folder) / vendor::EventStore::kFileName, ec)) {
        std::cerr << "bear-rescue-events: no events stored in " << base::TerminalSafe(folder) << '\n';
        return 0;
    }
    std::string error;
    // Looking never writes: another program's file in the store's place stays as it is.
    auto store = vendor::EventStore::Open(folder, error, vendor::EventStore::Access::ReadOnly);
    if (!store) {
        std::cerr << "bear-rescue-events: " << base::TerminalSafe(error) << '\n';
        return 1;
    }
    bool ok = true;
    if (command == "list") ok = store->ForEach(PrintLine);
    else if (command == "export") ok = store->ForEach(PrintJson);
    else
        for (const vendor::StoredEvent& e : store->Newest(kTailCount)) PrintLine(e);
    // Events printed before the reading broke off stay on the output; status 1 tells a script that
    // they are not the whole store.
    if (!ok) {
        std::cerr << "bear-rescue-events: the event store could not be read to the end\n";
        return 1;
    }
    return 0;
}
