#pragma once

// A shared library opened when first needed rather than linked, so that its loading (and that of
// everything it pulls in) stays off the start-up path. Its calls are looked up by name into typed
// pointers; a missing library or call leaves a message that names the Debian package to install.

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace ww {

class LateLibrary {
  public:
    // `user` says who needs the library ("sound", "the web client"); `package` is its Debian
    // package. The handle is kept for the run: the calls taken from it must stay valid.
    LateLibrary(const char* soname, const std::string& user, const char* package)
        : soname_(soname), user_(user) {
        handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            failure_ = user + " needs " + soname + " (Debian package " + package +
                       "), which could not be loaded: " + (why ? why : "not found");
        }
    }

    // Points `call` at the library's `name`; a missing one is remembered for Failure().
    template <typename Call>
    void Take(Call& call, const char* name) {
        call = handle_ ? reinterpret_cast<Call>(dlsym(handle_, name)) : nullptr;
        if (call == nullptr && handle_ != nullptr && failure_.empty()) {
            failure_ = soname_ + " lacks calls " + user_ + " needs (too old?)";
        }
    }

    // Empty when the library and every call taken were found; else why it cannot serve.
    const std::string& Failure() const { return failure_; }

  private:
    std::string soname_;
    std::string user_;
    void* handle_ = nullptr;
    std::string failure_;
};

}  // namespace ww
