#include "platform/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <filesystem>

#include "platform/store_writer.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool write_all_synced(const std::string& path, const std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  return ::close(fd) == 0;
}

// A file size limit below the save's size must make the write fail with an
// error (the failed-save notice), not end the game by its signal.
void ignore_file_size_signal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

void sync_dir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool nested_deeper_than(std::string_view text, int most) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

bool local_store::read_file(const std::string& path, std::string& bytes, nlohmann::json& doc,
                            std::string& error) const {
  // Only a regular file is read: a folder, a pipe or a device at the save's
  // path does not read (a pipe must not block the open either).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
    ::close(fd);
    return false;
  }
  // Read in chunks until the end, whatever size the file claims: the buffer
  // holds one byte past the claimed size, so that a read of nothing there ends it.
  constexpr std::size_t chunk = 64 * 1024;
  bytes.assign(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : chunk, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() + std::max(chunk, bytes.size() / 2));
    const ssize_t n = ::read(fd, bytes.data() + done, std::min(chunk, bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  // A document nested deeper than any save would exhaust the stack of every
  // walk over it: it does not read.
  if (nested_deeper_than(bytes, max_nesting)) {
    error = path + " is nested more than " + std::to_string(max_nesting) + " levels deep";
    return false;
  }
  // The plain document parses faster than an ordered one; the key order is
  // parsed from the same bytes only when someone asks for it.
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const std::exception& e) {
    error = path + " does not parse: " + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = path + " does not hold an object";
    return false;
  }
  return true;
}

void local_store::hold_file(std::string bytes, nlohmann::json doc) {
  held_ = held::file;
  text_ = std::move(bytes);
  plain_ = std::move(doc);
  plain_ready_ = true;
  data_ = nlohmann::ordered_json();
  data_ready_ = false;
  kept_ = nlohmann::ordered_json();
  kept_text_.clear();
  spare_ = std::string();
}

void local_store::hold_document(nlohmann::ordered_json doc) {
  held_ = held::document;
  data_ = std::move(doc);
  data_ready_ = true;
  text_.clear();
  text_.shrink_to_fit();
  plain_ = nlohmann::json();
  plain_ready_ = false;
  kept_ = nlohmann::ordered_json();
  kept_text_.clear();
  spare_ = std::string();
}

std::string local_store::move_aside(const std::string& path) {
  std::error_code ec;
  if (fault_ != fault::set_aside_fails) {
    for (int i = 1; i < 10000; ++i) {
      std::string target = file_ + ".unreadable-" + std::to_string(i);
      if (fs::exists(target, ec) || fs::is_symlink(target, ec)) continue;
      fs::rename(path, target, ec);
      if (!ec) return target;
      break;
    }
  }
  // It stays where it is, and no flush replaces it while it does.
  if (std::find(in_the_way_.begin(), in_the_way_.end(), path) == in_the_way_.end()) in_the_way_.push_back(path);
  return {};
}

bool local_store::set_aside_what_is_in_the_way() {
  std::vector<std::string> stuck;
  stuck.swap(in_the_way_);
  std::error_code ec;
  for (const std::string& path : stuck) {
    if (fs::exists(path, ec) || fs::is_symlink(path, ec)) move_aside(path);
  }
  return in_the_way_.empty();
}

void local_store::attach(const std::string& dir, const std::string& name) {
  settle_writes();
  ignore_file_size_signal();
  dir_ = dir;
  file_ = (fs::path(dir_) / (name + ".json")).string();
  hold_document(nlohmann::ordered_json::object());
  result_ = {};
  read_ = false;
  in_the_way_.clear();
}

store_open_result local_store::open(const std::string& dir, const std::string& name, const std::string& /*path*/) {
  attach(dir, name);
  return read();
}

store_open_result local_store::read() {
  settle_writes();
  std::error_code ec;
  read_ = true;
  hold_document(nlohmann::ordered_json::object());
  result_ = {};
  in_the_way_.clear();
  // Temporary files left by a flush that was cut off are never the save.
  fs::remove(temp_file(), ec);
  fs::remove(backup_file() + ".tmp", ec);
  const bool has_main = fs::exists(file_, ec), has_backup = fs::exists(backup_file(), ec);
  if (!has_main && !has_backup) return result_;
  std::string bytes, error;
  nlohmann::json doc;
  if (has_main && read_file(file_, bytes, doc, error)) {
    hold_file(std::move(bytes), std::move(doc));
    result_.status = store_status::readable;
    return result_;
  }
  if (has_main) {
    result_.error = error;
    result_.set_aside = move_aside(file_);
  }
  std::string berror;
  if (has_backup && read_file(backup_file(), bytes, doc, berror)) {
    hold_file(std::move(bytes), std::move(doc));
    result_.status = store_status::readable;
    result_.from_backup = true;
    return result_;
  }
  if (has_backup) {
    if (result_.error.empty()) result_.error = berror;
    move_aside(backup_file());
  }
  hold_document(nlohmann::ordered_json::object());
  result_.status = store_status::unreadable;
  return result_;
}

const nlohmann::ordered_json& local_store::data() const {
  if (!data_ready_) {
    // The text held always parses: it was checked as it was read, or written here.
    data_ = nlohmann::ordered_json::parse(text_, nullptr, false);
    if (!data_.is_object()) data_ = nlohmann::ordered_json::object();
    data_ready_ = true;
  }
  return data_;
}

const nlohmann::json& local_store::document() const {
  if (!plain_ready_) {
    plain_ = held_ == held::document ? nlohmann::json(data_) : nlohmann::json::parse(text_, nullptr, false);
    if (!plain_.is_object()) plain_ = nlohmann::json::object();
    plain_ready_ = true;
  }
  return plain_;
}

nlohmann::ordered_json& local_store::edit() {
  if (held_ != held::document) hold_document(nlohmann::ordered_json(data()));
  plain_ = nlohmann::json();
  plain_ready_ = false;
  return data_;
}

void local_store::assign(nlohmann::ordered_json doc) { hold_document(std::move(doc)); }

void local_store::assign_members(const std::function<void(std::string& text)>& write,
                                 const std::function<bool(std::string_view)>& owned) {
  // The keys held now beyond the owned ones, in their order. A text this
  // store made keeps them, with their text, until a key of theirs is owned.
  const auto handler = nlohmann::ordered_json::error_handler_t::replace;
  nlohmann::ordered_json kept = nlohmann::ordered_json::object();
  std::string kept_text;
  bool same_kept = held_ == held::text;
  if (same_kept) {
    for (const auto& item : kept_.items()) same_kept = same_kept && !owned(item.key());
  }
  if (!same_kept) {
    auto keep_from = [&](const nlohmann::ordered_json& doc) {
      for (const auto& item : doc.items()) {
        if (!owned(item.key()) && !kept.contains(item.key())) kept[item.key()] = item.value();
      }
    };
    if (held_ == held::text) {
      keep_from(kept_);
    } else if (held_ == held::document) {
      keep_from(data_);
    } else {
      bool any = false;
      for (const auto& item : document().items()) any = any || !owned(item.key());
      if (any) keep_from(data());  // their order is the file's
    }
    for (const auto& item : kept.items()) {
      if (!kept_text.empty()) kept_text += ',';
      kept_text += nlohmann::ordered_json(item.key()).dump(-1, ' ', false, handler);
      kept_text += ':';
      kept_text += item.value().dump(-1, ' ', false, handler);
    }
  }
  std::string text = std::move(spare_);
  text.clear();
  text.reserve(text_.size() + 4096);
  text += '{';
  write(text);
  const std::string& kept_members = same_kept ? kept_text_ : kept_text;
  if (!kept_members.empty()) {
    if (text.size() > 1) text += ',';
    text += kept_members;
  }
  text += '}';
  if (same_kept) {
    kept = std::move(kept_);
    kept_text = std::move(kept_text_);
  }
  std::string before = held_ == held::text ? std::move(text_) : std::string();
  hold_document(nlohmann::ordered_json());
  held_ = held::text;
  text_ = std::move(text);
  data_ready_ = false;
  kept_ = std::move(kept);
  kept_text_ = std::move(kept_text);
  spare_ = std::move(before);
}

const nlohmann::ordered_json& local_store::get(const std::string& key) const {
  static const nlohmann::ordered_json null_value;
  const auto& d = data();
  auto it = d.find(key);
  return it == d.end() ? null_value : *it;
}

std::string local_store::serialise() const {
  if (held_ == held::text) return text_;
  // Numbers that are not finite cannot be JSON numbers: they are written as null.
  return data().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

struct local_store::flush_job {
  std::string dir, file;
  bool keep_backup = true;  // the previous file becomes the backup (not when it did not read)
  fault cut = fault::none;
  std::shared_ptr<disk_memo> memo;
  bool blocked = false;  // a file that did not read stands in the way: nothing is written
};

local_store::flush_job local_store::make_flush_job() {
  ++flushes_;
  if (!read_) {
    // Never replace a file that was not read without knowing it reads.
    std::error_code ec;
    std::string bytes, error;
    nlohmann::json probe;
    if (fs::exists(file_, ec) && !read_file(file_, bytes, probe, error)) move_aside(file_);
    read_ = true;
  }
  // Nor one that did not read and could not be moved aside: it is tried again,
  // and while it stays nothing is saved.
  const bool blocked = !set_aside_what_is_in_the_way();
  return flush_job{dir_, file_, result_.status != store_status::unreadable, fault_, memo_, blocked};
}

bool local_store::write_out(const flush_job& job, const std::string& bytes) {
  if (job.blocked) return false;
  if (before_write) before_write();
  std::error_code ec;
  fs::create_directories(job.dir, ec);
  const std::string temp = job.file + ".tmp", backup = job.file + ".bak", link_temp = backup + ".tmp";
  std::string error;
  // A write that fails (a full disk) leaves no partial file holding the space.
  if (!write_all_synced(temp, bytes, error)) {
    fs::remove(temp, ec);
    return false;
  }
  if (job.cut == fault::after_temp_written) return false;
  disk_memo& memo = *job.memo;
  if (!memo.known) {
    // A flush cut off between its renames leaves the backup a second name of
    // the main file: it already is the previous file. (Renaming a third name
    // onto it would do nothing and leave that name behind.)
    memo.backup_is_main = fs::exists(backup, ec) && fs::equivalent(job.file, backup, ec) && !ec;
    memo.known = true;
  }
  // Keep the previous file as the backup: a second name for it, put in place atomically.
  if (job.keep_backup && !memo.backup_is_main && fs::exists(job.file, ec)) {
    fs::create_hard_link(job.file, link_temp, ec);
    if (ec == std::errc::file_exists) {
      // Left by a write cut off here; the start clears it, but a long game may meet it.
      fs::remove(link_temp, ec);
      fs::create_hard_link(job.file, link_temp, ec);
    }
    if (ec) fs::copy_file(job.file, link_temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(link_temp, backup, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(link_temp, ignored);
    } else {
      memo.backup_is_main = true;  // until the new file is renamed into place
    }
  }
  if (job.cut == fault::before_rename) return false;
  fs::rename(temp, job.file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  memo.backup_is_main = false;
  sync_dir(job.dir);
  if (write_observer) write_observer(job.file);
  return true;
}

bool local_store::flush() {
  if (file_.empty()) return false;
  wait_for_writes();
  const flush_job job = make_flush_job();
  return write_out(job, held_ == held::text ? text_ : serialise());
}

void local_store::write_in_background(std::function<void(std::function<void()>)> post) {
  wait_for_writes();
  writer_ = std::make_unique<store_writer>(std::move(post));
}

void local_store::flush_later(std::function<void(bool ok)> done) {
  if (file_.empty()) {
    if (done) done(false);
    return;
  }
  if (!writer_) {
    const bool ok = flush();
    if (done) done(ok);
    return;
  }
  const std::string dumped = held_ == held::text ? std::string() : serialise();
  const std::string& bytes = held_ == held::text ? text_ : dumped;
  flush_job job = make_flush_job();
  auto write = [job = std::move(job)](const std::string& b) { return write_out(job, b); };
  if (!writer_->hand(bytes, write, done)) {
    // No thread to write on: the write is made here.
    const bool ok = write(bytes);
    if (done) done(ok);
  }
}

bool local_store::wait_for_writes() const { return writer_ ? writer_->wait() : true; }

void local_store::settle_writes() {
  wait_for_writes();
  memo_->known = false;
}

local_store::local_store() = default;
local_store::~local_store() = default;
local_store::local_store(local_store&&) noexcept = default;
local_store& local_store::operator=(local_store&&) noexcept = default;

std::string local_store::keep_copy(const std::string& suffix) const {
  wait_for_writes();
  std::error_code ec;
  const std::string source = result_.from_backup ? backup_file() : file_;
  const std::string target = file_ + suffix;
  if (fs::exists(target, ec)) return target;
  if (!fs::exists(source, ec)) return {};
  fs::copy_file(source, target, ec);
  return ec ? std::string() : target;
}

store_open_result local_store::reject_main(const std::string& why) {
  settle_writes();
  std::error_code ec;
  result_ = {};
  result_.error = why;
  if (fs::exists(file_, ec)) result_.set_aside = move_aside(file_);
  hold_document(nlohmann::ordered_json::object());
  std::string bytes, berror;
  nlohmann::json backup;
  if (fs::exists(backup_file(), ec) && read_file(backup_file(), bytes, backup, berror)) {
    hold_file(std::move(bytes), std::move(backup));
    result_.status = store_status::readable;
    result_.from_backup = true;
    return result_;
  }
  if (fs::exists(backup_file(), ec)) move_aside(backup_file());
  result_.status = store_status::unreadable;
  return result_;
}

void local_store::reject_backup(const std::string& why) {
  settle_writes();
  std::error_code ec;
  if (fs::exists(backup_file(), ec)) move_aside(backup_file());
  hold_document(nlohmann::ordered_json::object());
  result_.status = store_status::unreadable;
  result_.error = why;
}

}  // namespace platform
