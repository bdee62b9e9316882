// The Python module: a flock made from the headless command line's settings, stepped in native
// code without the interpreter's lock, its state handed out as NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <optional>
#include <span>
#include <string_view>

#include "cli/command_line.h"
#include "python/py_flock.h"
#include "python/setting_table.h"
#include "session/flock_session.h"
#include "sim/simulation.h"

#ifndef VOLARIUM_VERSION
#error "VOLARIUM_VERSION must name the program's version, e.g. \"0.92\""
#endif

namespace py = pybind11;
using namespace volarium;

namespace {

/// The command line's messages end by pointing at --help; here help() says more.
std::string withoutHint(std::string message) {
    // The hint is cut only where it is the exact end of the message, its leading space included; a
    // message without it passes through unchanged.
    const std::string hint = " (see volarium --help)";
    // The length is compared first because size() is unsigned: for a message shorter than the hint
    // the subtraction below would wrap round to a huge position.
    if (message.size() >= hint.size() &&
        message.compare(message.size() - hint.size(), hint.size(), hint) == 0) {
        message.erase(message.size() - hint.size());
    }
    return message;
}

// The bare class name without its module, for the "not ..." end of the type errors below: a list
// gives "list".
std::string typeName(py::handle value) {
    return py::str(py::type::handle_of(value).attr("__name__"));
}

/// A double in the shortest text that reads back to it, as the command line reads it.
std::string shortest(double x) {
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // to_chars cannot run out of room here and its error code is not consulted.
    char text[32];
    // to_chars writes no terminating NUL, so the string is built from the start and the returned
    // end, not from the buffer as a C string.
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

// Python's bool is a subclass of int and would pass the index test, so it is ruled out first.
// Accepting __index__ and __float__ as well as float itself lets in int, NumPy scalars and the
// like.
bool isNumber(py::handle v) {
    return !PyBool_Check(v.ptr()) && !py::isinstance<py::str>(v) && !py::isinstance<py::bytes>(v) &&
           (PyFloat_Check(v.ptr()) || PyIndex_Check(v.ptr()) || py::hasattr(v, "__float__"));
}

// Turns a Python number into option text: the type is checked first, then the value becomes a
// double, then its shortest text. Limits are not looked at here; they are left to whatever reads
// the text. `name` only leads the error message.
std::string numberText(py::handle v, const std::string& name) {
    if (!isNumber(v)) {
        throw py::type_error(name + " takes a number, not " + typeName(v));
    }
    const double x = PyFloat_AsDouble(v.ptr());
    // -1.0 is both an honest result and PyFloat_AsDouble's failure value, so the pending error
    // decides which it is. An int too large for a double ends here, as does an exception raised by
    // the object's own __float__.
    if (x == -1.0 && PyErr_Occurred()) {
        throw py::error_already_set();
    }
    // The shortest text reads back to the same double, so passing through text loses nothing: 0.1
    // goes as "0.1" and 250.0 as "250".
    return shortest(x);
}

// Accepts what has __index__, so int and NumPy integers pass while a float is refused even when it
// is integral, as 3.0 is. True and False are refused too, though Python counts them as ints.
std::string wholeText(py::handle v, const std::string& name) {
    if (PyBool_Check(v.ptr()) || !PyIndex_Check(v.ptr())) {
        throw py::type_error(name + " takes a whole number, not " + typeName(v));
    }
    // PyNumber_Index returns a new reference, hence the steal. The digits come from Python's own
    // int, which has no fixed width, so a value beyond long long is still spelled in full and its
    // range is judged later.
    return py::str(py::reinterpret_steal<py::object>(PyNumber_Index(v.ptr())));
}

/// The text the command line would be given for `value` of setting `s`.
std::string optionText(const FlockSetting& s, py::handle value) {
    // Each case checks the Python type and raises TypeError itself; whether the value is within
    // its limits is left to the reader of the text, whose message comes back as ValueError.
    switch (s.kind) {
        case SettingKind::Switch:
            // Only a real bool passes: 1, 0 and "on" are refused. True is a single object in
            // Python, so comparing pointers below is enough to tell the two values apart.
            if (!PyBool_Check(value.ptr())) {
                throw py::type_error(s.name + " takes True or False, not " + typeName(value));
            }
            return value.ptr() == Py_True ? "on" : "off";
        case SettingKind::Whole:
            return wholeText(value, s.name);
        case SettingKind::Number:
            return numberText(value, s.name);
        case SettingKind::Choice:
            // Only the type is checked here. A word outside the list in s.value still goes through
            // as text.
            if (!py::isinstance<py::str>(value)) {
                throw py::type_error(s.name + " takes one of " + s.value + ", not " +
                                     typeName(value));
            }
            return value.cast<std::string>();
        case SettingKind::Path: {
            if (!py::isinstance<py::str>(value) && !py::hasattr(value, "__fspath__")) {
                throw py::type_error(s.name + " takes a path, not " + typeName(value));
            }
            // os.fspath returns a str as it is and asks any other object for its __fspath__, which
            // may answer with bytes; the check that follows refuses those, since the option needs
            // text.
            const py::object path = py::module_::import("os").attr("fspath")(value);
            if (!py::isinstance<py::str>(path)) {
                throw py::type_error(s.name + " takes a path as text, not " + typeName(path));
            }
            // The system reads a path up to its first NUL: refused, as open() refuses it, rather
            // than naming another file.
            std::string text = path.cast<std::string>();
            if (text.find('\0') != std::string::npos) {
                throw py::value_error(s.name + ": embedded null byte");
            }
            return text;
        }
        case SettingKind::Gusts:
            // Gusts may be several texts where this function returns one, so makeFlock sends them
            // through gustArguments instead; a gust that does arrive here ends at the throw below.
            break;
    }
    throw py::type_error(s.name + " cannot be given that way");
}

/// One gust as --gust takes it: its text, or its numbers (at, duration, speed, heading[, climb[,
/// x, y, z, radius]]).
std::string gustArgument(py::handle gust) {
    // Text is tested before the sequence check because a Python str is a sequence as well, and
    // would otherwise be taken apart character by character. It is passed on unread.
    if (py::isinstance<py::str>(gust)) {
        return gust.cast<std::string>();
    }
    if (!py::isinstance<py::sequence>(gust)) {
        throw py::type_error("a gust is its text or a sequence of numbers, not " + typeName(gust));
    }
    std::string text;
    for (const py::handle part : gust) {
        // The comma goes before every number but the first: (20, 5, 150, 90) becomes
        // "20,5,150,90". How many numbers there are is not checked here.
        text += (text.empty() ? "" : ",") + numberText(part, "a gust");
    }
    return text;
}

/// The gusts given to the constructor: one gust, or a sequence of them.
std::vector<std::string> gustArguments(py::handle value) {
    // A tuple of numbers and a list of gusts are both sequences, so the first element decides:
    // (20, 5, 150, 90) starts with a number and is one gust, [(20, 5, 150, 90)] starts with a
    // tuple and is a list of one. The length is tested before the element is fetched, so an empty
    // sequence raises no IndexError; it yields no gusts.
    const bool one =
        py::isinstance<py::str>(value) ||
        (py::isinstance<py::sequence>(value) && py::len(value) > 0 && isNumber(value[py::int_(0)]));
    std::vector<std::string> gusts;
    if (one) {
        gusts.push_back(gustArgument(value));
    } else if (py::isinstance<py::sequence>(value)) {
        for (const py::handle g : value) {
            gusts.push_back(gustArgument(g));
        }
    } else {
        throw py::type_error("gust takes a gust or a sequence of gusts, not " + typeName(value));
    }
    return gusts;
}

/// A file that could not be read or written: OSError when the system refused it, ValueError
/// when what it holds does not read.
[[noreturn]] void raiseFileError(const std::string& message, const std::string& path,
                                 bool reading) {
    // The message alone does not say which failure it was, so the file is opened once more: if
    // that works, the contents were at fault and ValueError fits. When writing, the file is not
    // opened and the result is OSError.
    const bool opens = reading && std::ifstream(path).good();
    // The Python error must be set before error_already_set is constructed, because that
    // constructor takes over the pending error.
    PyErr_SetString(opens ? PyExc_ValueError : PyExc_OSError, message.c_str());
    throw py::error_already_set();
}

// Builds the argument list a shell would have given, seed=7 becoming "--seed=7", and hands it to
// the command line's parser, so limits, defaults and messages have one source. Any failure throws
// before a PyFlock exists.
std::unique_ptr<PyFlock> makeFlock(const py::kwargs& settings) {
    std::vector<std::string> args = {"--headless"};
    std::string loadPath;
    for (const auto& [key, value] : settings) {
        const std::string name = py::str(key);
        // Names are looked up in the setting table, so an option that is not a setting of the
        // flock is refused here as an unknown keyword instead of reaching the parser.
        const FlockSetting* s = findSetting(name);
        if (s == nullptr) {
            throw py::type_error("Flock() got an unexpected keyword argument '" + name +
                                 "'; help(volarium.Flock) lists the settings");
        }
        if (s->kind == SettingKind::Gusts) {
            // The option is repeated once for each gust, in the order given; an empty list adds no
            // argument at all.
            for (const std::string& gust : gustArguments(value)) {
                args.push_back(s->option + "=" + gust);
            }
            continue;
        }
        // Option and value are joined into one argument, so a value that starts with a minus sign
        // stays attached to its option.
        args.push_back(s->option + "=" + optionText(*s, value));
        if (s->kind == SettingKind::Path) {
            // Kept for raiseFileError, which needs the path to find out whether the file opens.
            loadPath = optionText(*s, value);
        }
    }
    const ParsedCommandLine line = parseCommandLine(args);
    if (!line.error.empty()) {
        throw py::value_error(withoutHint(line.error));
    }
    auto session = std::make_unique<FlockSession>(line.options);
    // The constructor reports failure through ready(), so it has to be asked before the session is
    // handed on. raiseFileError does not return; the exception destroys the session on its way
    // out.
    if (!session->ready().ok) {
        raiseFileError(session->ready().error, loadPath, true);
    }
    return std::make_unique<PyFlock>(std::move(session));
}

/// A fresh array of `width` values a flyer (N, or N x width), filled by the session's `copy`.
template <typename T>
py::array_t<T> flyerArray(PyFlock& flock, std::size_t width,
                          void (FlockSession::*copy)(std::span<T>) const) {
    // Held until the function returns, so the flyer count and the copy below belong to the same
    // state and the array cannot end up shorter than what is copied.
    PyFlock::Use use(flock);
    const FlockSession& session = use.session();
    // Width 1 gives a one-dimensional array, anything else N rows of `width` values: 200 flyers at
    // width 3 make shape (200, 3), and the span below covers all 600 values. The element type T
    // follows from the signature of `copy`.
    const auto n = static_cast<py::ssize_t>(session.doc().flyerCount());
    py::array_t<T> array =
        width == 1 ? py::array_t<T>(n) : py::array_t<T>({n, static_cast<py::ssize_t>(width)});
    (session.*copy)(std::span<T>(array.mutable_data(), static_cast<std::size_t>(array.size())));
    return array;
}

// Flies the frames in batches of about 50 ms. The interpreter's lock is released during a batch
// and taken back between batches to look for signals, while `use` is held across all of them.
void step(PyFlock& flock, py::handle framesArgument) {
    // Does the type check and keeps the number as the caller wrote it, which the range message
    // needs when the value does not fit a long long.
    const std::string text = wholeText(framesArgument, "frames");
    const py::object whole =
        py::reinterpret_steal<py::object>(PyNumber_Index(framesArgument.ptr()));
    int overflow = 0;
    // A value too large either way sets `overflow` and raises nothing, so it has to be tested
    // along with the sign. Zero is allowed, and the loop below then does not run.
    const long long frames = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    if (overflow != 0 || frames < 0) {
        throw py::value_error("frames must be 0.." + std::to_string(LLONG_MAX) + ", not " + text);
    }
    // Taken while the interpreter's lock is still held and kept to the end, so the flock stays in
    // use even in the moments between batches when other Python threads can run.
    PyFlock::Use use(flock);
    long long done = 0;
    while (done < frames) {
        {
            // Back with the lock every so often, so Ctrl+C stops a long step between frames.
            py::gil_scoped_release release;
            // The time is checked after a frame, so each batch flies at least one however slow it
            // is. With frames of 20 ms a batch stops after the third, at about 60 ms.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            try {
                do {
                    // One frame a call: the loop can then stop between any two frames, and `done`
                    // counts those that were completed.
                    use.session().advance(1);
                    ++done;
                } while (done < frames && std::chrono::steady_clock::now() < until);
            } catch (const std::exception& e) {
                // Marks the flock before the exception leaves, since a frame cut short leaves its
                // state half changed. The interpreter's lock is still released here, so nothing in
                // this handler may touch a Python object; it is taken back as the scope unwinds,
                // before the error is turned into a Python one.
                use.fail(std::string("a step failed part-way (") + e.what() + ")");
                throw;
            }
        }
        // Runs the pending Python signal handlers, which needs the interpreter's lock, so it
        // stands outside the released scope. If a handler raises, as Ctrl+C's does by default, the
        // frames already flown stay flown.
        if (PyErr_CheckSignals() != 0) {
            throw py::error_already_set();
        }
    }
}

// Builds the dict from the session's columns as they come, so its keys and their order follow the
// session and are not repeated here.
py::dict statistics(PyFlock& flock) {
    PyFlock::Use use(flock);
    py::dict row;
    for (const StatisticColumn& column : use.session().statistics()) {
        // Counts come as whole numbers, as the CSV writes them.
        const bool count = std::string_view(column.format) == "%.0f" && std::isfinite(column.value);
        // A nan or infinite value stays a float even in a count column, because converting it to
        // long long would be undefined. Both arms are wrapped as py::object since the conditional
        // needs one common type.
        row[py::str(column.name)] = count
                                        ? py::object(py::int_(static_cast<long long>(column.value)))
                                        : py::object(py::float_(column.value));
    }
    return row;
}

// Indices inside count from 0 and are negative when there is none: 0 becomes 1, and -1 becomes
// None.
py::object numberedFrom1(int index) {
    return index >= 0 ? py::object(py::int_(index + 1)) : py::object(py::none());
}

// The rows are taken out of the session, so a second call gives only what was told since. `end` is
// passed straight on to the session.
py::list takeEvents(PyFlock& flock, bool end) {
    PyFlock::Use use(flock);
    py::list events;
    for (const EventRow& e : use.session().takeEvents(end)) {
        // The columns of --events, by name.
        py::dict event;
        event["time_s"] = e.time;
        event["event"] = std::string(e.event);
        event["predator"] = numberedFrom1(e.predator);
        event["flyer"] = numberedFrom1(e.flyer);
        event["gust"] = numberedFrom1(e.gust);
        // None rather than a number marks a row without a recovery time, so that 0.0 stays a real
        // value.
        event["recovery_s"] =
            e.recoverySeconds ? py::object(py::float_(*e.recoverySeconds)) : py::object(py::none());
        events.append(event);
    }
    return events;
}

std::string save(PyFlock& flock, py::handle path) {
    // A stand-alone setting that is not in the table: it lets optionText apply the same path
    // checks as for a loaded file, with "path" as the name in its messages.
    static const FlockSetting kPath{"path", "", SettingKind::Path, "FILE", "", false};
    // Converted before the flock is taken into use, because __fspath__ may run Python code of the
    // caller's; a bad path raises without touching the flock.
    const std::string name = optionText(kPath, path);
    PyFlock::Use use(flock);
    std::string written;
    // The session puts the name it used into `written`, which can differ from `name` by an
    // appended extension, so that is the one returned.
    if (const FileResult saved = use.session().save(name, written); !saved.ok) {
        raiseFileError(saved.error, written, false);
    }
    return written;
}

// Writes its arguments as --gust's text and lets the session read it, so a gust scheduled in
// flight and one given at the start share one format and one set of limits.
void scheduleGust(PyFlock& flock, double at, double duration, double speed, double heading,
                  double climb, std::optional<std::array<double, 3>> centre,
                  std::optional<double> radius) {
    // Either both are given or neither. Past this check a centre implies a radius, which is why
    // *radius can be read below without a test of its own.
    if (centre.has_value() != radius.has_value()) {
        throw py::value_error("a local gust needs both its centre and its radius");
    }
    // The climb is written even when it is 0, because the fields go by position and x must come
    // sixth: 20, 5, 150, 90 gives "20,5,150,90,0", and a centre (0, 100, 0) with radius 50 adds
    // ",0,100,0,50".
    std::string text = shortest(at) + "," + shortest(duration) + "," + shortest(speed) + "," +
                       shortest(heading) + "," + shortest(climb);
    if (centre) {
        text += "," + shortest((*centre)[0]) + "," + shortest((*centre)[1]) + "," +
                shortest((*centre)[2]) + "," + shortest(*radius);
    }
    PyFlock::Use use(flock);
    // An empty string means the gust was accepted; any other text is the reason it was refused.
    if (const std::string error = use.session().scheduleGust(text); !error.empty()) {
        throw py::value_error(withoutHint(error));
    }
}

// Composes an attribute's help from the table: the Python type, the command line's help and
// whether it can be changed. A new SettingKind needs a case here, or its type shows as empty
// brackets.
std::string settingDoc(const FlockSetting& s) {
    std::string kind;
    switch (s.kind) {
        case SettingKind::Number:
            kind = "float";
            break;
        case SettingKind::Whole:
            kind = "int";
            break;
        case SettingKind::Switch:
            kind = "bool";
            break;
        case SettingKind::Choice:
            kind = "str, one of " + s.value;
            break;
        case SettingKind::Path:
            kind = "str or None: the configuration file loaded";
            break;
        case SettingKind::Gusts:
            kind = "list of str, each as " + s.option + " takes it";
            break;
    }
    // The full stop is added here, so the help texts in the table should not end with one.
    return "(" + kind + ") " + s.help + ". " +
           (s.changeable ? "Read and changed between steps, held to the same limits."
                         : "Given when the flock is made; read-only after.");
}

const char* const kFlockDoc = R"(A flock of Volarium's, flown without a window.

Flock(**settings) makes the flock a headless run makes for the same options:
``Flock(seed=7, flyers=200, flocking_radius=250)`` flies, to the bit, the flock of
``volarium --headless --seed 7 --flyers 200 --flocking-radius 250``. Every setting of the
headless command line that shapes the flock is a keyword argument, named as its option in snake
case, read by the command line's own reader: a value out of its limits raises ValueError with
the command line's message, a value of the wrong type TypeError. A seed not given is the time in
seconds, as on the command line; flock.seed tells it. ``gust`` takes one gust or a list of them,
each as --gust's text ("20,5,150,90") or its numbers.

Every setting is also an attribute. The flock size, the time step, the behaviour switches, the
flight attributes and the hunt's settings may be changed between steps, as the window's slider,
menus and dialogs change them while the flock flies; the others are read-only.

The state arrays (positions, velocities, headings, speeds, in_v_formation, below_ground,
predator_positions) are fresh copies made on each read, owned by the caller; writing into one
changes nothing in the flock. No view is handed out: each flyer is an object of its own, and the
block the flock files their places in side by side (which positions, headings and speeds are
copied from after a step) is rewritten by every step and moves when the flock grows, so a view
would change under its reader or outlive its memory.

One thread steps a flock at a time: a call from another thread while step() runs raises
RuntimeError. Ctrl+C stops a step between frames, leaving the flock whole; a step that fails
part-way (out of memory) leaves the flock refusing every later call.)";

}  // namespace

PYBIND11_MODULE(volarium, m) {
    m.doc() =
        "Volarium's flock in Python: step it, read its state as NumPy arrays, change its "
        "settings between steps.";
    m.attr("__version__") = VOLARIUM_VERSION;

    // No holder type is named, so pybind11 keeps each flock in a std::unique_ptr, which is what
    // makeFlock returns.
    py::class_<PyFlock> flock(m, "Flock", kFlockDoc);
    flock.def(py::init(&makeFlock));
    flock.def_static(
        "load",
        [](py::handle path, py::kwargs settings) {
            // The path is stored under "load" further down, so a keyword of that name would be
            // overwritten silently; it is refused instead.
            if (settings.contains("load")) {
                throw py::type_error("Flock.load() takes the file once, as its path");
            }
            // From here the file is one more keyword setting, and makeFlock checks, converts and
            // reports it like the others.
            settings["load"] = path;
            return makeFlock(settings);
        },
        py::arg("path"),
        "Flock.load(path, **settings): a flock made as Flock(**settings), then given the flyers "
        "of the configuration file at `path`, all of them, as --load gives them to a headless "
        "run. A file that cannot be opened raises OSError; one that does not read, ValueError; "
        "either with the one-line message the command line gives. settings()[\"load\"] names "
        "the file afterwards.");
    flock.def("save", &save, py::arg("path"),
              "save(path) -> str: writes the flock as a configuration file, as --save writes it "
              "(\".ini\" appended when missing), and returns the name written. The file is "
              "replaced only once the new one is whole; OSError with the one-line message when "
              "it cannot be written.");
    flock.def("step", &step, py::arg("frames") = 1,
              "step(frames=1): flies `frames` frames of dt simulated seconds each, in native "
              "code without the interpreter's lock (other Python threads run meanwhile).");
    // The temporary Use lives to the end of the return expression, long enough for the value to be
    // read; the short getters and calls below rely on the same.
    flock.def_property_readonly(
        "time", [](PyFlock& f) { return PyFlock::Use(f).session().simulatedSeconds(); },
        "Simulated seconds since the flock was made (float), as --stats and --events time "
        "their rows: frames times dt, from the last change of dt on.");
    flock.def_property_readonly(
        "frame", [](PyFlock& f) { return PyFlock::Use(f).session().frame(); },
        "Frames flown since the flock was made (int).");
    flock.def_property_readonly(
        "flyer_count", [](PyFlock& f) { return PyFlock::Use(f).session().doc().flyerCount(); },
        "Flyers flying now: the length of the state arrays. The flock grows by one flyer a "
        "frame toward `flyers`, and a smaller `flyers` removes the surplus at the next step.");

    // The width given here must match the number of values the session's copy writes for each
    // flyer, because flyerArray sizes the memory from it: 3 for x, y, z, 2 for the headings, 1 for
    // a single value.
    flock.def_property_readonly(
        "positions", [](PyFlock& f) { return flyerArray(f, 3, &FlockSession::copyPositions); },
        "Where each flyer is: N x 3 float32, x, y, z in world units (a fresh copy).");
    flock.def_property_readonly(
        "velocities", [](PyFlock& f) { return flyerArray(f, 3, &FlockSession::copyVelocities); },
        "Each flyer's velocity: N x 3 float32, world units per second, its speed along its "
        "headings (a fresh copy).");
    flock.def_property_readonly(
        "headings", [](PyFlock& f) { return flyerArray(f, 2, &FlockSession::copyHeadings); },
        "Each flyer's headings: N x 2 float32, degrees, horizontal (0 along -z, 90 along +x) "
        "then vertical (up positive) (a fresh copy).");
    flock.def_property_readonly(
        "speeds", [](PyFlock& f) { return flyerArray(f, 1, &FlockSession::copySpeeds); },
        "Each flyer's speed: N float32, world units per second (a fresh copy).");
    flock.def_property_readonly(
        "in_v_formation",
        [](PyFlock& f) { return flyerArray(f, 1, &FlockSession::copyInVFormation); },
        "Whether each flyer follows a leader in a V: N bool (a fresh copy).");
    flock.def_property_readonly(
        "below_ground", [](PyFlock& f) { return flyerArray(f, 1, &FlockSession::copyBelowGround); },
        "Whether each flyer is inside the ground or a structure: N bool, all False while no "
        "landscape is built (a fresh copy).");
    flock.def("statistics", &statistics,
              "statistics() -> dict: the columns of --stats for the flock now, by the CSV's "
              "names (time_s, flyers, polarization, milling, mean_speed, "
              "mean_nearest_neighbour, groups, largest_group_share, in_v_formation, "
              "below_ground, and with predators or gusts predatorN_nearest, attacks, catches, "
              "reacting, wind_speed), measured as the CSV measures them; counts are int, the "
              "rest float (nan where the CSV writes nan).");

    flock.def(
        "add_predator", [](PyFlock& f) { PyFlock::Use(f).session().addPredator(); },
        "add_predator(): a predator at a random place, cruising, as the window's Add Predator "
        "adds one (none beyond 16). Its random place comes from the hunt's own stream.");
    flock.def(
        "remove_predator", [](PyFlock& f) { PyFlock::Use(f).session().removePredator(); },
        "remove_predator(): takes the last predator away; its attack, if any, ends.");
    flock.def_property_readonly(
        "predator_count",
        [](PyFlock& f) { return PyFlock::Use(f).session().doc().hunt().predatorCount(); },
        "Predators flying now (int).");
    // Built by hand because flyerArray takes its length from the flyer count. The predator count
    // and the copy share one Use, so they agree; without predators the shape is (0, 3).
    flock.def_property_readonly(
        "predator_positions",
        [](PyFlock& f) {
            PyFlock::Use use(f);
            const auto n = static_cast<py::ssize_t>(use.session().doc().hunt().predatorCount());
            py::array_t<float> array({n, py::ssize_t{3}});
            use.session().copyPredatorPositions(
                std::span<float>(array.mutable_data(), static_cast<std::size_t>(array.size())));
            return array;
        },
        "Where each predator is: P x 3 float32, world units (a fresh copy).");
    // None for centre or radius arrives as an empty optional, and scheduleGust refuses one without
    // the other.
    flock.def("schedule_gust", &scheduleGust, py::arg("at"), py::arg("duration"), py::arg("speed"),
              py::arg("heading"), py::arg("climb") = 0.0, py::arg("centre") = py::none(),
              py::arg("radius") = py::none(),
              "schedule_gust(at, duration, speed, heading, climb=0.0, centre=None, radius=None): "
              "a gust from `at` simulated seconds for `duration`, `speed` world units per "
              "second toward `heading` degrees, `climb` degrees up; with centre=(x, y, z) and "
              "radius only within radius of that point. Held to --gust's limits (ValueError with "
              "its message). A gust whose time has passed blows from the next frame.");
    flock.def("take_events", &takeEvents, py::arg("end") = false,
              "take_events(end=False) -> list of dict: the rows --events writes, told since the "
              "last call, in order, each {time_s, event, predator, flyer, gust, recovery_s} "
              "(event one of attack-start, lock, catch, attack-end, alarm, gust-start, "
              "gust-end, recovered, not-recovered; predator, flyer and gust numbered from 1, or "
              "None; recovery_s a recovered row's seconds from the attack's or gust's end, else "
              "None). A recovered row comes at the whole second, or the end, whose statistics "
              "show the flock back, measured while it has predators or gusts. end=True ends the "
              "run here, as the last frame ends a headless run: the flock measured where it "
              "stands, then a not-recovered row for each attack and gust it has not come back "
              "from, which are watched no more. They are kept until taken.");

    // Makes one property for each entry of the table, so a new setting becomes an attribute
    // without a change here. The lambdas keep references to the entries, so the table has to stay
    // in place, unmoved, for as long as the module is used.
    for (const FlockSetting& s : flockSettings()) {
        if (s.kind == SettingKind::Path) {
            continue;  // Flock.load itself; settings() names the file loaded
        }
        const std::string doc = settingDoc(s);  // pybind keeps a copy
        flock.def_property(
            s.name.c_str(), py::cpp_function([&s](PyFlock& f) {
                PyFlock::Use use(f);
                // The variant becomes the matching Python object: None for monostate, otherwise
                // bool, int, float, str or a list of str.
                return py::cast(settingValue(use.session(), s));
            }),
            py::cpp_function([&s](PyFlock& f, py::handle value) {
                // Settings fixed at the start get a setter too, so that assigning to one gives
                // this message naming the setting instead of Python's general one.
                if (!s.changeable) {
                    throw py::attribute_error(s.name + " is given when the flock is made: Flock(" +
                                              s.name + "=...)");
                }
                // Converted before the flock is taken into use: a wrong type raises first, and the
                // caller's __index__ or __float__ does not run while the flock is held.
                const std::string text = optionText(s, value);
                PyFlock::Use use(f);
                // Sends the option's name and text, the same form the constructor uses. An empty
                // answer means the change was taken.
                if (const std::string error = use.session().change(s.option, text);
                    !error.empty()) {
                    throw py::value_error(withoutHint(error));
                }
            }),
            doc.c_str());
    }
    flock.def(
        "settings",
        [](PyFlock& f) {
            PyFlock::Use use(f);
            py::dict all;
            // Goes through the whole table, the path setting included, which has no attribute of
            // its own. One Use covers the loop, so the values belong to the same moment.
            for (const FlockSetting& s : flockSettings()) {
                all[py::str(s.name)] = py::cast(settingValue(use.session(), s));
            }
            return all;
        },
        "settings() -> dict: every setting by name, as the attributes read them.");
    // Shows the number of flyers flying now, which can differ from the `flyers` setting while the
    // flock is still growing. It takes the flock into use like any other call, so printing a flock
    // follows the same one-thread rule.
    flock.def("__repr__", [](PyFlock& f) {
        PyFlock::Use use(f);
        const FlockSession& s = use.session();
        return "<volarium.Flock seed=" + std::to_string(s.current().seed) +
               " flyers=" + std::to_string(s.doc().flyerCount()) +
               " frame=" + std::to_string(s.frame()) + " time=" + shortest(s.simulatedSeconds()) +
               ">";
    });
}
