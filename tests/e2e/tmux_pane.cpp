#include "tmux_pane.h"

#include "run_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "codepage/cp866.h"

namespace numtrn::e2e {

namespace {

constexpr std::chrono::milliseconds kPollInterval{25};

// The title the pane takes once its command has ended and all its output is read.
constexpr const char* kEndedTitle = "numtrn-e2e-command-ended";

// Decodes one UTF-8 character at text[at]; a malformed byte stands for itself.
char32_t decodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int more = 0;
  char32_t c = lead;
  if (lead >= 0xF0) {
    more = 3;
    c = lead & 0x07;
  } else if (lead >= 0xE0) {
    more = 2;
    c = lead & 0x0F;
  } else if (lead >= 0xC0) {
    more = 1;
    c = lead & 0x1F;
  } else {
    return lead;
  }
  for (; more > 0 && at < text.size(); --more) {
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return c;
}

std::vector<int> sgrParameters(std::string_view body) {
  std::vector<int> parameters;
  int value = 0;
  bool any = false;
  for (const char c : body) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      parameters.push_back(value);
      value = 0;
      any = false;
    }
  }
  if (any || parameters.empty() || body.ends_with(';')) parameters.push_back(value);
  return parameters;
}

// Reads an extended colour (5;n or 2;r;g;b) starting at parameters[i]; moves i past it.
int extendedColour(const std::vector<int>& parameters, std::size_t& i) {
  if (i + 1 < parameters.size() && parameters[i] == 5) {
    const int colour = parameters[i + 1];
    i += 2;
    return colour;
  }
  if (i + 3 < parameters.size() && parameters[i] == 2) {
    const int colour =
        kRgbColour | (parameters[i + 1] << 16) | (parameters[i + 2] << 8) | parameters[i + 3];
    i += 4;
    return colour;
  }
  i = parameters.size();
  return kDefaultColour;
}

void applySgr(PaneCell& pen, const std::vector<int>& parameters) {
  for (std::size_t i = 0; i < parameters.size();) {
    const int p = parameters[i++];
    if (p == 0) {
      pen = PaneCell{};
    } else if (p == 1) {
      pen.bold = true;
    } else if (p == 5 || p == 6) {
      pen.blink = true;
    } else if (p == 7) {
      pen.reverse = true;
    } else if (p == 22) {
      pen.bold = false;
    } else if (p == 25) {
      pen.blink = false;
    } else if (p == 27) {
      pen.reverse = false;
    } else if (p >= 30 && p <= 37) {
      pen.fg = p - 30;
    } else if (p == 38) {
      pen.fg = extendedColour(parameters, i);
    } else if (p == 39) {
      pen.fg = kDefaultColour;
    } else if (p >= 40 && p <= 47) {
      pen.bg = p - 40;
    } else if (p == 48) {
      pen.bg = extendedColour(parameters, i);
    } else if (p == 49) {
      pen.bg = kDefaultColour;
    } else if (p >= 90 && p <= 97) {
      pen.fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen.bg = p - 100 + 8;
    }
  }
}

// The whole file, or "" when it is not there (yet).
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "numtrn-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

std::optional<int> parseNumber(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(text);
}

}  // namespace

std::string PaneCell::utf8() const {
  std::string out;
  codepage::appendUtf8(out, glyph);
  return out;
}

PaneGrid::PaneGrid(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

const PaneCell& PaneGrid::at(int row, int column) const {
  return cells_.at(static_cast<std::size_t>(row) * columns_ + column);
}

PaneCell& PaneGrid::at(int row, int column) {
  return cells_.at(static_cast<std::size_t>(row) * columns_ + column);
}

std::string PaneGrid::rowText(int row) const {
  return text(row, 0, columns_);
}

std::string PaneGrid::text(int row, int column, int count) const {
  std::string out;
  for (int c = column; c < column + count && c < columns_; ++c)
    codepage::appendUtf8(out, at(row, c).glyph);
  return out;
}

std::string PaneGrid::dump() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    std::string line = rowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

bool PaneGrid::contains(std::string_view utf8) const {
  for (int row = 0; row < rows_; ++row) {
    if (rowText(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

PaneGrid parseCapture(std::string_view captured, int columns, int rows) {
  PaneGrid grid(columns, rows);
  PaneCell pen;
  int row = 0;
  int column = 0;
  std::size_t at = 0;
  while (at < captured.size() && row < rows) {
    const char c = captured[at];
    if (c == '\n') {
      ++row;
      column = 0;
      ++at;
    } else if (c == '\033' && at + 1 < captured.size() && captured[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < captured.size() && (captured[end] < 0x40 || captured[end] > 0x7E)) ++end;
      if (end < captured.size() && captured[end] == 'm') {
        applySgr(pen, sgrParameters(captured.substr(at + 2, end - at - 2)));
      }
      at = end + 1;
    } else if (c == '\033' && at + 1 < captured.size() && captured[at + 1] == ']') {
      std::size_t end = at + 2;
      while (end < captured.size() && captured[end] != '\a' &&
             !(captured[end] == '\033' && end + 1 < captured.size() && captured[end + 1] == '\\')) {
        ++end;
      }
      at = end + (end < captured.size() && captured[end] == '\a' ? 1 : 2);
    } else {
      PaneCell cell = pen;
      cell.glyph = decodeUtf8(captured, at);
      if (column < columns) grid.at(row, column) = cell;
      ++column;
    }
  }
  return grid;
}

TmuxPane::TmuxPane(const std::string& command, PaneOptions options)
    : socket_(uniqueSocketName()),
      pidFile_(::testing::TempDir() + socket_ + ".pid"),
      statusFile_(::testing::TempDir() + socket_ + ".status"),
      columns_(options.columns),
      rows_(options.rows) {
  // One command list, so the options hold before the command starts.
  std::vector<std::string> arguments{"start-server"};
  const auto then = [&](std::initializer_list<std::string> next) {
    arguments.emplace_back(";");
    arguments.insert(arguments.end(), next);
  };
  then({"set", "-g", "default-terminal", options.term});
  then({"set", "-g", "status", "off"});
  then({"set", "-g", "remain-on-exit", "on"});
  then({"set", "-g", "remain-on-exit-format", ""});
  then({"new-session", "-d", "-s", "e2e", "-x", std::to_string(columns_), "-y",
        std::to_string(rows_)});
  options.environment.insert(options.environment.begin(), {"ASAN_OPTIONS", "detect_leaks=0"});
  for (const auto& [name, value] : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(name);
    arguments.back() += "=";
    arguments.back() += value;
  }
  // tmux now and then never reaps a command that ends at once (the pane is dead, the status
  // unknown for ever), so a wrapper shell records the command's pid and status in files.
  // And when a pane's process ends, tmux drops what it has not yet read of the pane's output:
  // a command's last burst, such as the last screen it leaves behind, is lost under load. So
  // the wrapper outlives the command: it names the pane after the command's output (tmux reads
  // a pane's output in order, so by then it has read all of it) and waits for the server to
  // end, with keys typed from then on no longer echoed.
  const std::string inner =
      "echo $$ > " + shellQuote(pidFile_) + "; exec sh -c " + shellQuote(command);
  arguments.push_back("sh -c " + shellQuote(inner) + "; echo $? > " + shellQuote(statusFile_) +
                      "; stty -echo; printf '\\033]2;%s\\033\\\\' " + kEndedTitle +
                      "; exec sleep 86400");
  // The window keeps the size given here, as no client ever attaches.
  then({"set", "-g", "window-size", "manual"});
  std::vector<std::string> full{"tmux", "-L", socket_, "-f", "/dev/null"};
  full.insert(full.end(), arguments.begin(), arguments.end());
  if (runCommand(full).status != 0) throw std::runtime_error("tmux did not start: " + command);
}

TmuxPane::~TmuxPane() {
  tmux({"kill-server"});
  std::remove(pidFile_.c_str());
  std::remove(statusFile_.c_str());
}

std::string TmuxPane::tmux(const std::vector<std::string>& arguments) {
  std::vector<std::string> full{"tmux", "-L", socket_};
  full.insert(full.end(), arguments.begin(), arguments.end());
  return runCommand(full).output;
}

void TmuxPane::sendKeys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments{"send-keys", "-t", "e2e"};
  for (const auto key : keys) arguments.emplace_back(key);
  tmux(arguments);
}

void TmuxPane::sendText(std::string_view text) {
  tmux({"send-keys", "-t", "e2e", "-l", std::string(text)});
}

void TmuxPane::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

PaneGrid TmuxPane::capture() {
  return parseCapture(tmux({"capture-pane", "-t", "e2e", "-e", "-N", "-p"}), columns_, rows_);
}

std::string TmuxPane::display(std::string_view format) {
  return tmux({"display", "-p", "-t", "e2e", std::string(format)});
}

PaneCursor TmuxPane::cursor() {
  std::istringstream in(display("#{cursor_x} #{cursor_y} #{cursor_flag}"));
  PaneCursor cursor;
  int visible = 0;
  in >> cursor.column >> cursor.row >> visible;
  cursor.visible = visible != 0;
  return cursor;
}

::testing::AssertionResult TmuxPane::waitUntil(
    const std::function<bool(const PaneGrid&)>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const PaneGrid grid = capture();
    if (condition(grid)) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "the pane never showed what was awaited:\n"
                                           << grid.dump();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

::testing::AssertionResult TmuxPane::waitForText(std::string_view utf8,
                                                 std::chrono::milliseconds timeout) {
  return waitUntil([&](const PaneGrid& grid) { return grid.contains(utf8); }, timeout)
         << "(awaited \"" << utf8 << "\")";
}

::testing::AssertionResult TmuxPane::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exited()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "the command never ended:\n" << capture().dump();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return ::testing::AssertionSuccess();
}

bool TmuxPane::exited() {
  // The status file is written once the command has ended; the pane's new title, once tmux
  // has read all of its output.
  return recordedStatus().has_value() && display("#{pane_title}").starts_with(kEndedTitle);
}

std::optional<int> TmuxPane::recordedStatus() const {
  return parseNumber(readFile(statusFile_));
}

// The shell reports a command ended by signal n as the status 128 + n.
std::optional<int> TmuxPane::exitStatus() {
  const auto status = recordedStatus();
  if (!status || *status > 128) return std::nullopt;
  return status;
}

std::optional<int> TmuxPane::exitSignal() {
  const auto status = recordedStatus();
  if (!status || *status <= 128) return std::nullopt;
  return *status - 128;
}

int TmuxPane::pid() {
  // The command starts a moment after the session; wait for it to say who it is.
  const auto deadline = std::chrono::steady_clock::now() + kDefaultTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const auto pid = parseNumber(readFile(pidFile_))) return *pid;
    std::this_thread::sleep_for(kPollInterval);
  }
  return -1;
}

std::vector<int> childProcesses(int pid) {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (command) state ppid ...: the command may hold blanks and parentheses.
    const auto commandEnd = line.rfind(')');
    if (commandEnd == std::string::npos) continue;
    std::istringstream fields(line.substr(commandEnd + 1));
    std::string state;
    int parent = 0;
    if (fields >> state >> parent && parent == pid) children.push_back(std::stoi(name));
  }
  return children;
}

std::string shellQuote(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

}  // namespace numtrn::e2e
