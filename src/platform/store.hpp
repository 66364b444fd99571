#pragma once
// The local store: one named object of keyed values, kept as a JSON document
// in the save folder. A flush writes a temporary file, syncs it, keeps the
// previous file as a backup and renames the new one into place: on the
// caller's thread, or handed to the store's writer thread. A file that does
// not read is moved aside, never overwritten or deleted.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

enum class store_status { none, readable, unreadable };

class store_writer;

// Whether a JSON text opens more than `most` lists and objects inside one
// another (brackets inside strings do not count). Such a file does not read:
// every walk over it would exhaust the stack.
bool nested_deeper_than(std::string_view text, int most);

struct store_open_result {
  store_status status = store_status::none;
  bool from_backup = false;     // the main file did not read; its backup did
  std::string set_aside;        // where an unreadable file was moved ("" if none)
  std::string error;            // why a file did not read
};

class local_store {
 public:
  // No save nests deeper than a few levels; a document past this does not read.
  static constexpr int max_nesting = 64;
  // Called with the file's path after every flush that worked, on the
  // thread that wrote it (the tests check that every save the game writes
  // loads back).
  static inline std::function<void(const std::string& path)> write_observer;
  // Called on the thread that writes, before each flush touches the disk
  // (the benchmarks slow the disk with it; tests hold the writer with it).
  static inline std::function<void()> before_write;

  // Where a flush may be cut off, for tests of what a cut leaves behind; and
  // a file that does not read and cannot be moved aside.
  enum class fault { none, after_temp_written, before_rename, set_aside_fails };

  local_store();
  // Waits for the write in the background, if any.
  ~local_store();
  local_store(local_store&&) noexcept;
  local_store& operator=(local_store&&) noexcept;
  // Opens the object `name` (path "/" is the store's root: the save folder)
  // and reads it.
  store_open_result open(const std::string& dir, const std::string& name, const std::string& path = "/");
  // Names the object without touching the disk; read() reads it later.
  void attach(const std::string& dir, const std::string& name);
  store_open_result read();
  bool was_read() const { return read_; }
  bool is_open() const { return !file_.empty(); }
  const store_open_result& open_result() const { return result_; }

  bool has(const std::string& key) const { return data().contains(key); }
  // The value of a key, or null when it is absent.
  const nlohmann::ordered_json& get(const std::string& key) const;
  void set(const std::string& key, nlohmann::ordered_json value) { edit()[key] = std::move(value); }
  void erase(const std::string& key) { edit().erase(key); }
  void clear() { assign(nlohmann::ordered_json::object()); }
  // The object with its keys in order (parsed from the file or the text
  // held when first asked for).
  const nlohmann::ordered_json& data() const;
  // Replaces the whole object (the keys keep the order given).
  void assign(nlohmann::ordered_json doc);
  // The object as a plain document, its keys sorted: for readers that need
  // no key order. A file is parsed into it as it is read.
  const nlohmann::json& document() const;
  // Replaces the object by the serialised members that `write` appends to
  // the text it is handed (`"key":value` pairs, comma-separated, as
  // serialise() writes them) followed by every key held now that `owned` does
  // not claim, in their order. No document is built; the text is what flush
  // writes. The text of the kept keys is made once and reused while they stay
  // the same, and the text is written into the buffer of the text before
  // (no copy of it, no new allocation while its size holds).
  void assign_members(const std::function<void(std::string& text)>& write,
                      const std::function<bool(std::string_view)>& owned);

  // Writes the object on this thread (after any write in the background);
  // true when it is safely on disk. A file that did not read and could not
  // be moved aside is tried again first; while it stays where it is,
  // nothing is written and the flush fails.
  bool flush();
  // Whether such a file stands in the way of the next flush.
  bool save_blocked() const { return !in_the_way_.empty(); }
  // From now on flush_later writes on a thread of the store's own; `post`
  // runs a function on the game's thread at its next turn (it is called from
  // the writer's thread).
  void write_in_background(std::function<void(std::function<void()>)> post);
  bool writes_in_background() const { return writer_ != nullptr; }
  // Writes the object as flush does: handed to the writer thread when there
  // is one (a copy of the bytes; the write still pending, if any, is
  // replaced), else at once. `done` gets whether it landed on disk: on the
  // game's thread at a later turn, or at once without a writer. A write
  // replaced before it started is never told.
  void flush_later(std::function<void(bool ok)> done);
  // Waits until every write handed to the writer has landed or failed; true
  // when the last one landed. The store's other calls that touch its files
  // wait the same way first.
  bool wait_for_writes() const;
  // The serialised document as flush writes it.
  std::string serialise() const;
  // The length of the text held (0 when the object is held as a document).
  std::size_t serialised_size() const { return held_ == held::document ? 0 : text_.size(); }

  // Moves the current main file aside (it did not pass the game's checks) and
  // tries the backup; the result says what is now held.
  store_open_result reject_main(const std::string& why);
  // Moves the backup aside as well; the store is then empty.
  void reject_backup(const std::string& why);

  // Copies the file the store was read from (the main file, or the backup
  // when the main file did not read) to the main file's name + `suffix`,
  // unless that copy exists already: it is never overwritten. Returns the
  // copy's path, or "" when there was nothing to copy or the copy failed.
  std::string keep_copy(const std::string& suffix) const;

  const std::string& file() const { return file_; }
  std::string backup_file() const { return file_ + ".bak"; }
  std::string temp_file() const { return file_ + ".tmp"; }

  void inject_fault(fault f) { fault_ = f; }
  int flush_count() const { return flushes_; }

 private:
  // How the object is held: as a document; as the bytes of the file read
  // (with their plain parse); or as text this store put together itself.
  enum class held { document, file, text };

  bool read_file(const std::string& path, std::string& bytes, nlohmann::json& doc, std::string& error) const;
  void hold_file(std::string bytes, nlohmann::json doc);
  void hold_document(nlohmann::ordered_json doc);
  nlohmann::ordered_json& edit();
  // Moves a file that did not read (or failed the game's checks) to the
  // first free ".unreadable-N" name; "" when it cannot, and then it is
  // remembered as in the way.
  std::string move_aside(const std::string& path);
  // Tries again to move aside every file in the way; true when none is left.
  bool set_aside_what_is_in_the_way();
  // What a flush needs of the store, taken on the game's thread when it is made.
  struct flush_job;
  flush_job make_flush_job();
  // The flush's steps on the disk, on whichever thread writes.
  static bool write_out(const flush_job& job, const std::string& bytes);
  // Waits for the writer and forgets what it knew of the files (they are about to change).
  void settle_writes();

  std::string dir_, file_;
  held held_ = held::document;
  mutable nlohmann::ordered_json data_ = nlohmann::ordered_json::object();
  mutable bool data_ready_ = true;
  std::string text_;                      // held::file: the bytes read; held::text: the serialised object
  mutable nlohmann::json plain_;
  mutable bool plain_ready_ = false;
  nlohmann::ordered_json kept_;           // held::text: the members kept after the assigned ones
  std::string kept_text_;                 // held::text: kept_'s members as text, comma-separated
  std::string spare_;                     // held::text: the buffer of the text before, for the next one
  store_open_result result_;
  bool read_ = false;
  fault fault_ = fault::none;
  int flushes_ = 0;
  std::vector<std::string> in_the_way_;   // files that did not read and could not be moved aside
  // What the writes learned of the files: whether the backup is a second name
  // of the main file (a flush cut off between its two renames leaves it so).
  struct disk_memo {
    bool known = false;
    bool backup_is_main = false;
  };
  std::shared_ptr<disk_memo> memo_ = std::make_shared<disk_memo>();
  // Last: it ends (its pending write landed) before anything else goes.
  std::unique_ptr<store_writer> writer_;
};

// A number from the store: null (a hole, a NaN) reads as NaN.
inline double stored_number(const nlohmann::ordered_json& j) {
  if (j.is_number()) return j.get<double>();
  return std::numeric_limits<double>::quiet_NaN();
}
// A number for the store: NaN and infinities are written as null.
inline nlohmann::ordered_json store_number(double v) {
  if (std::isfinite(v)) return v;
  return nullptr;
}

}  // namespace platform
