/*
 * Parses quillora-service's command line and runs one of four commands: serve, add an account,
 * remove an account or show the help. RunCommandLine calls Parse, checks any listen address,
 * chooses the data folder and then dispatches. Any exception thrown on the way becomes exit status
 * 1 with its message. Adding an account first initialises libsodium, then sets a restrictive umask
 * and creates the data folder, in that order; removing an account opens the database in the folder
 * as given.
 */
#include "service/CommandLine.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Convert.h"
#include "platform/win/Folders.h"
#include "service/Accounts.h"
#include "service/Credentials.h"
#include "service/MachineTranslator.h"
#include "service/Server.h"
#include "service/Settings.h"

namespace quillora::service {
namespace {

// Returned for an unparsable command line and also for a --listen value that is not ADDRESS:PORT.
constexpr int kUsageError = 2;

constexpr char kHelp[] = R"(Usage:
  quillora-service [--listen ADDRESS:PORT] [--data DIR]
  quillora-service adduser NAME [--data DIR]
  quillora-service deluser NAME [--data DIR]
  quillora-service --help

Runs Quillora's online services (accounts, translation with Apertium, language detection,
term libraries and translation memories, update check) for the add-in and the engine.

  --listen ADDRESS:PORT  where to listen (default 127.0.0.1:18080, the product's default
                         address); port 0 picks a free port. An address other than loopback
                         needs "tlsCertificate" and "tlsKey" (PEM files) in DIR/service.json.
  --data DIR             the data folder: quillora.db (accounts, tokens, libraries) and the
                         optional service.json (default: $LOCALAPPDATA, else $XDG_DATA_HOME,
                         else ~/.local/share, followed by /quillora/service).
  adduser NAME           creates an account; its password (8 bytes or more) is read from the
                         first line of standard input. The account starts with an empty term
                         library and translation memory for every installed direction.
  deluser NAME           removes the account with its tokens, libraries and memories.
  --help                 shows this text.

service.json members (all optional): apiKeys (accepted "apikey" values), tlsCertificate,
tlsKey, tokenLifetimeSeconds, productVersion, threads, maxBodyBytes, apertiumModes,
engineLimitMs, requestsPerSecond, requestBurst, memoryMatch (the least similarity, 0 to 1,
at which a memory sent without a minimum match answers a sentence; 0.8).

Exit status: 0 success, 1 failure, 2 wrong command line.
)";

// name is set only for AddUser and DelUser; listen and data stay empty when their options are not
// given.
struct Command {
    enum class Kind { Serve, AddUser, DelUser, Help } kind = Kind::Serve;
    std::string name;
    std::optional<std::string> listen;
    std::optional<std::filesystem::path> data;
};

// A subcommand must come first, with its name right after it. Without a subcommand, "--help"
// anywhere wins over every other argument, so "--data d --help" gives Help. After a subcommand,
// everything left must be option and value pairs. An option given twice, a missing value, --listen
// together with a subcommand, or any other word makes it return nothing, so "adduser ann --listen
// x:1" is refused.
std::optional<Command> Parse(const std::vector<std::string>& args) {
    Command command;
    std::size_t i = 0;
    if (!args.empty() && (args[0] == "adduser" || args[0] == "deluser")) {
        // A name that starts with "--" is taken as a missing name, so "adduser --data d" and
        // "adduser --help" are refused.
        if (args.size() < 2 || args[1].starts_with("--")) {
            return std::nullopt;
        }
        command.kind = args[0] == "adduser" ? Command::Kind::AddUser : Command::Kind::DelUser;
        command.name = args[1];
        i = 2;
    } else if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        command.kind = Command::Kind::Help;
        return command;
    }
    for (; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        if (args[i] == "--data" && !command.data) {
            command.data = args[i + 1];
        } else if (args[i] == "--listen" && !command.listen &&
                   command.kind == Command::Kind::Serve) {
            command.listen = args[i + 1];
        } else {
            return std::nullopt;
        }
    }
    return command;
}

std::filesystem::path DefaultDataFolder() {
    // Converts the UTF-16 path returned by GetLocalAppDataFolder to UTF-8 before appending
    // quillora/service.
    return std::filesystem::path(
               quillora::text::Utf16ToUtf8(quillora::win::GetLocalAppDataFolder())) /
           "quillora" / "service";
}

// The first line of standard input, without echo when a person types it.
std::string ReadPassword() {
    termios saved{};
    // Echo is switched off only when standard input is a terminal whose settings can be read.
    // Piped input is read the same way, without a prompt.
    const bool terminal = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fprintf(stderr, "Password: ");
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH discards any input typed before the change, so it cannot end up in the
        // password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        // Puts back the saved settings so that the terminal does not stay without echo after the
        // password line.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    // Drops a trailing carriage return from a CRLF line, so a password piped from a file with
    // Windows line endings matches the one typed.
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return password;
}

// Checks the name before reading the password, so a bad name fails without a prompt. It then reads
// service.json to learn the installed directions and passes their names to the new account. Every
// refusal returns 1.
int AddUser(const std::filesystem::path& dataFolder, const std::string& name) {
    if (!IsValidAccountName(name)) {
        std::fprintf(stderr, "quillora-service: a name is 1 to 64 bytes of UTF-8 text\n");
        return 1;
    }
    const std::string password = ReadPassword();
    if (!IsAcceptablePassword(password)) {
        std::fprintf(stderr, "quillora-service: a password is 8 to 1024 bytes of UTF-8 text\n");
        return 1;
    }
    ServiceSettings settings;
    if (const std::optional<std::string> problem = ReadServiceSettings(dataFolder, settings)) {
        std::fprintf(stderr, "quillora-service: %s\n", problem->c_str());
        return 1;
    }
    std::vector<std::string> directions;
    // FindDirections yields direction and file pairs; only the direction names are kept.
    for (const auto& [direction, file] : FindDirections(settings.apertiumModes)) {
        directions.push_back(direction);
    }
    CDatabase database(dataFolder / "quillora.db");
    CAccounts accounts(database, settings.tokenLifetime);
    // Only NameTaken is reported as a failure; any other result counts as success here.
    if (accounts.AddUser(name, password, directions) == AddUserResult::NameTaken) {
        std::fprintf(stderr, "quillora-service: the account %s exists already\n", name.c_str());
        return 1;
    }
    std::printf("account %s added\n", name.c_str());
    return 0;
}

int DelUser(const std::filesystem::path& dataFolder, const std::string& name) {
    CDatabase database(dataFolder / "quillora.db");
    CAccounts accounts(database, std::chrono::seconds(0));
    if (!accounts.DeleteUser(name)) {
        std::fprintf(stderr, "quillora-service: there is no account %s\n", name.c_str());
        return 1;
    }
    std::printf("account %s removed\n", name.c_str());
    return 0;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    const std::optional<Command> command = Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!command) {
        std::fprintf(stderr, "%s", kHelp);
        return kUsageError;
    }
    if (command->kind == Command::Kind::Help) {
        std::printf("%s", kHelp);
        return 0;
    }
    ListenAddress address;
    // The address is parsed only when --listen was given; otherwise it keeps its
    // default-constructed value, which RunService receives.
    if (command->listen && !ParseListenAddress(*command->listen, address)) {
        std::fprintf(stderr, "quillora-service: %s is no ADDRESS:PORT\n", command->listen->c_str());
        return kUsageError;
    }
    // value_or evaluates DefaultDataFolder even when --data was given.
    const std::filesystem::path dataFolder = command->data.value_or(DefaultDataFolder());
    try {
        switch (command->kind) {
            case Command::Kind::AddUser:
                if (!InitCredentials()) {
                    return 1;
                }
                // Set before the folder and database are created, so that files made from here on
                // get no group or other permissions.
                umask(077);
                std::filesystem::create_directories(dataFolder);
                return AddUser(dataFolder, command->name);
            case Command::Kind::DelUser:
                return DelUser(dataFolder, command->name);
            // Only Serve reaches this branch, because Help has already returned.
            default:
                return RunService(dataFolder, address);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillora-service: %s\n", error.what());
        return 1;
    }
}

}  // namespace quillora::service
