/*
 * Claims a flock for one caller at a time and refuses one marked broken.
 */
#include "python/py_flock.h"

#include <stdexcept>

namespace volarium {

PyFlock::Use::Use(PyFlock& flock) : flock_(flock) {
    if (flock.busy_.exchange(true)) {
        throw std::runtime_error(
            "the flock is busy: another thread is stepping it; wait for its step() to return");
    }
    if (!flock.broken_.empty()) {
        // A constructor that throws gets no destructor call, so the flag is released here.
        flock.busy_.store(false);
        throw std::runtime_error("this flock can no longer be used: " + flock.broken_ +
                                 "; make a new Flock");
    }
}

}  // namespace volarium
