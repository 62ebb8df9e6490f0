#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace wingle {

class PrefsStore;

// A saved integer and what it reads as while the store lacks it.
class Saved_Int {
  public:
    Saved_Int(std::string key, std::int32_t absent = 0) : key_(std::move(key)), absent_(absent) {}

    const std::string& key() const { return key_; }
    std::int32_t absent() const { return absent_; }

    std::int32_t read(const PrefsStore& prefs) const;
    void write(PrefsStore& prefs, std::int32_t value) const;
    bool present(const PrefsStore& prefs) const;
    // Writes the absent value when the store lacks the key; a value already there stays.
    void fill_in(PrefsStore& prefs) const;

    // The entry's name, for code that reads the store's file as it is (the tests).
    operator const std::string&() const { return key_; }

  private:
    std::string key_;
    std::int32_t absent_;
};

// A saved on/off setting: on when its value is exactly 1, whatever else the file holds.
class Saved_Switch : public Saved_Int {
  public:
    using Saved_Int::Saved_Int;

    bool on(const PrefsStore& prefs) const { return read(prefs) == 1; }
    void set(PrefsStore& prefs, bool on) const { write(prefs, on ? 1 : 0); }
};

}  // namespace wingle
