#pragma once

#include <memory>
#include <string>

namespace wingle {

// Opens a shared library that most runs never call (the web requests', the notifications') when
// it is first needed instead of at every start, and finds its functions.
class LibraryLoader {
  public:
    virtual ~LibraryLoader() = default;
    // False, with the reason in `why`, when `soname` cannot be opened.
    virtual bool open(const std::string& soname, std::string& why) = 0;
    // A function of the opened library or of a library it links; null when there is none.
    virtual void* find(const char* name) = 0;
};

// Opens a library only from the system's library folders, by its file name there: never a path
// from the environment or from the game's own folders. It stays open until the process ends.
std::unique_ptr<LibraryLoader> make_system_library_loader();

// Sets `fn` to the function `name` of the opened library; false, naming it in `why`, when the
// library has none.
template <class F>
bool find_function(LibraryLoader& library, const char* name, F*& fn, std::string& why) {
    fn = reinterpret_cast<F*>(library.find(name));
    if (!fn) why = std::string("it has no function ") + name;
    return fn != nullptr;
}

}  // namespace wingle
