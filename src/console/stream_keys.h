// Keys decoded from a stream of bytes: standard input when it is not a terminal (a script, a pipe,
// a file), a terminal in raw mode, or Windows' standard input when it is no console. The bytes are
// decoded as a terminal's would be. On a stream, an ESC that may start a sequence waits for the
// next byte; on a terminal, some milliseconds of silence after it make it the Esc key. At the end
// of the input every wait for a key ends at once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/key_decoder.h"
#include "console/key_source.h"

namespace convela {

// Where the bytes come from; each system gives its own.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Waits up to `milliseconds` (0: not at all) for bytes and appends what is there to `into`.
  // False when nothing came in that time; `ended` is set at the end of the input.
  virtual bool read_available(int milliseconds, std::string& into, bool& ended) = 0;
  // What came from outside the stream since the last look and acts like a key: a stop (Ctrl+C as
  // a signal, Ctrl+Break, a closed window) as CtrlBreak, a suspend, a redraw.
  virtual std::optional<Key> outside_event() = 0;
  // Stops the program until it is continued (after KeyCode::Suspend).
  virtual void suspend() {}
};

class StreamKeys : public KeySource {
 public:
  // `lone_esc_wait`: a lone ESC is the Esc key after this many milliseconds of silence; 0 waits
  // for the next byte.
  explicit StreamKeys(std::unique_ptr<ByteStream> bytes, int lone_esc_wait = 0)
      : bytes_(std::move(bytes)), lone_esc_wait_(lone_esc_wait) {}
  std::optional<Key> next_key(bool wait) override;
  void suspend() override { bytes_->suspend(); }

 protected:
  void set_decoder(DecoderSettings settings) { settings_ = settings; }

 private:
  // Reads what is available (waiting up to `milliseconds`); false when nothing came.
  bool fill(int milliseconds) { return bytes_->read_available(milliseconds, pending_, ended_); }

  std::unique_ptr<ByteStream> bytes_;
  int lone_esc_wait_;
  DecoderSettings settings_;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace convela
