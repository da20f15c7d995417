#pragma once

namespace convela {

// Holds back SIGINT, SIGTERM and SIGHUP for the life of the object, so that they end the run like
// the cancel keys, at the next look at the keyboard, with the terminal put back first; and ignores
// SIGPIPE (a closed standard output) and SIGXFSZ (a file-size limit: the write fails) meanwhile.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // True once one of the signals has arrived.
  bool stop_requested();

 private:
  struct Saved;
  Saved* saved_;
  bool stopped_ = false;
};

}  // namespace convela
