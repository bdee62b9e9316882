// Writes volarium(1) from the tables the program itself reads: the options from the command
// line's table, the keys from the menus' table. The manual cannot drift from the program.
//
//   volarium_make_man_page DATE FILE

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "app/menu_layout.h"
#include "cli/command_line.h"

namespace {

using volarium::MenuEntry;

/// Text as roff prints it: backslashes and hyphen-minus signs kept, no line read as a request.
std::string roff(std::string_view text) {
    // The text is rebuilt one character at a time in a single pass, so the backslashes added here
    // are never escaped a second time. Two replacements run one after the other would have to get
    // their order right: for a-b\c this gives a\-b\ec, while escaping hyphens first and
    // backslashes second would spoil the \- just made.
    std::string out;
    for (const char c : text) {
        // A backslash starts an escape in roff and would swallow what follows it; \e prints one
        // instead.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A plain hyphen may be typeset as a typographic one, and an option copied from the
            // page would then not work when pasted into a shell.
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A dot or apostrophe at the start of a line marks a request, so .ini becomes \&.ini, where \&
    // prints nothing and has no width. Only the first character is looked at, which covers text of
    // one line. An escape made above begins with a backslash, so a match here is always the text's
    // own character; the empty test comes first because out[0] has nothing to show for empty text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

/// A menu text without its mnemonic marks and key name: "&Start/Stop\tSpace" -> "Start/Stop".
std::string menuName(std::string_view text) {
    // Text without a tab, such as a title with no key, is taken whole: find then returns npos, and
    // substr stops at the end of the text.
    std::string name;
    for (const char c : text.substr(0, text.find('\t'))) {
        if (c != '&') {
            name += c;
        }
    }
    return name;
}

/// The key as the menu shows it: "&Start/Stop\tSpace" -> "Space".
std::string_view menuKey(std::string_view text) {
    // The result is a view into the caller's text, so it must not outlive that text. It is empty
    // both without a tab and with a tab as the last character, and writeMenuKeys leaves out
    // commands on that sign.
    const std::size_t tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
}

// Writes one tagged paragraph per option, in the table's order, with a subsection heading wherever
// the group differs from the one before. Options of one group must therefore stand together in the
// table: the order A, A, B gives two headings, but A, B, A gives three. Only subsections are
// written, so the caller has to have opened the section they belong to.
void writeOptions(std::ostream& out) {
    // Starting empty makes the first named group differ, so it gets its heading without a special
    // case.
    std::string group;
    for (const volarium::OptionDoc& doc : volarium::optionDocs()) {
        if (doc.group != group) {
            group = doc.group;
            out << ".SS " << roff(group) << "\n";
        }
        // After .TP the next line is the tag and the lines after it the indented body. Only the
        // table's text goes through roff(); passing the font changes too would print them as
        // letters. A name --seed comes out as \fB\-\-seed\fR, bold and then back to roman.
        out << ".TP\n\\fB" << roff(doc.name) << "\\fR";
        // An option that takes no value gets neither the extra space nor an empty italic pair.
        if (!doc.value.empty()) {
            out << " \\fI" << roff(doc.value) << "\\fR";
        }
        // The help starts a line of its own, which is where the guard roff() puts before a leading
        // dot matters.
        out << "\n" << roff(doc.help) << "\n";
    }
}

/// Every command of a menu that has a key, under the menu's path ("Boids, Flyer Mesh").
void writeMenuKeys(std::ostream& out, const MenuEntry& menu, const std::string& path) {
    // The path is empty for a menu of the bar, so its name stands alone; deeper menus add theirs
    // after a comma. Titles are stripped of their marks here, so the path handed down is already
    // plain text, and roff() is applied once, when the heading is written.
    const std::string here =
        path.empty() ? menuName(menu.title) : path + ", " + menuName(menu.title);
    // The heading waits for the first command with a key, so a menu that has none leaves no empty
    // subsection behind.
    bool headed = false;
    for (const MenuEntry& entry : menu.entries) {
        // A submenu is written in full at its place in the table, depth first, before the entries
        // that follow it. It has its own heading flag, because the flag belongs to the call.
        if (entry.kind == MenuEntry::Kind::Popup) {
            writeMenuKeys(out, entry, here);
            continue;
        }
        // An entry that is not a command is never looked up and keeps a null pointer, so the one
        // test below drops it together with an id that findCommand does not know.
        const volarium::Command* command =
            entry.kind == MenuEntry::Kind::Command ? volarium::findCommand(entry.id) : nullptr;
        // The null test has to come first, since the second half reads through the pointer.
        if (command == nullptr || menuKey(command->text).empty()) {
            continue;
        }
        if (!headed) {
            out << ".SS " << roff(here) << "\n";
            headed = true;
        }
        // The 16 sets how far the body is indented, so names line up in a column beside shorter
        // keys. The text &Start/Stop, a tab and Space gives the tag \fBSpace\fR with Start/Stop as
        // its body.
        out << ".TP 16\n\\fB" << roff(menuKey(command->text)) << "\\fR\n"
            << roff(menuName(command->text)) << "\n";
    }
}

}  // namespace

// Writes the page from top to bottom in one stream, so the order of the statements is the order of
// the sections: fixed text, the options table, the menus' keys, then fixed text again. Wrong usage
// returns 2 before the file is opened, which leaves an existing one untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: volarium_make_man_page DATE FILE\n");
        return 2;
    }
    // Opening empties an existing file at once. A failed open is not tested here: the stream stays
    // in its failed state, the writes below do nothing, and the test after close reports it.
    std::ofstream out(argv[2], std::ios::out | std::ios::trunc);
    const std::string version = volarium::versionLine();
    // The title line takes the name, section, date, source and manual title, each quoted where it
    // may hold spaces. The date is put in as given, without roff(). The fixed text is a raw string
    // already written in roff, so its backslashes reach the file as typed; it must not contain a
    // closing parenthesis directly followed by a double quote, which would end the string.
    out << ".TH VOLARIUM 1 \"" << argv[1] << "\" \"" << roff(version) << "\" \"User Commands\"\n"
        << R"(.SH NAME
volarium \- interactive 3\-D flocking simulator
.SH SYNOPSIS
.B volarium
[\fIOPTION\fR]...
.br
.B volarium \-\-headless
[\fIOPTION\fR]...
.SH DESCRIPTION
Volarium flies a flock of birds (boids) over a square landscape with towers, a pier and an
animated sea.
Each flyer steers by Cohesion, Alignment, Separation, V\-formation forming and random wandering,
keeps its speed within limits, looks ahead to avoid the ground and wraps around the world.
.PP
Without \fB\-\-headless\fR, Volarium opens its window, flying up to 200 flyers, or up to
\fIN\fR when \fB\-\-flyers\fR \fIN\fR starts it with more; the menus, the
keys below and the control panel drive it.
With \fB\-\-headless\fR it flies the same flock without a window, on a simulated clock that
advances a fixed step per frame: the same options and seed give the same flock, bit for bit, on
every run, machine and build (the simulation's sines and arctangents are its own, not the C
library's, which round differently from one library to another).
A headless flock may hold up to 9999 flyers, and can write statistics, a chart of them,
trajectories, a configuration, a row of a sweep's summary, a hash of the flock's state and a
summary line, and pictures and films of the flock.
.SH OPTIONS
An option's value follows it as the next argument or after an equals sign
(\fB\-\-flyers 50\fR or \fB\-\-flyers=50\fR); an option given twice takes its last value,
but for \fB\-\-gust\fR, which adds a gust each time.
Every argument is an option: a file name given alone is refused (exit status 2), not opened
as an empty document, and a configuration file is loaded with \fB\-\-load\fR \fIFILE\fR.
)";
    // The subsections land under the OPTIONS section because the text just written ends inside it.
    writeOptions(out);
    // The .PD 0 takes out the blank space between paragraphs, so the keys read as a compact table.
    // It holds until the plain .PD after the mouse entry below; without that one the rest of the
    // manual would be set just as tightly.
    out << R"(.SH KEYS
Every command of the menus, with its key.
The keys work in full screen too, where the menu bar is hidden.
.PD 0
)";
    for (const MenuEntry& menu : volarium::menuBar()) {
        writeMenuKeys(out, menu, "");
    }
    // Esc and the mouse are written out here, not taken from the menus' table. The same goes for
    // the column names, limits, exit statuses and examples that follow: when the program changes
    // one of them, this text has to be changed by hand.
    out << R"(.SS Elsewhere
.TP 16
\fBEsc\fR
Leave full screen, or close the program.
.TP 16
\fBMouse\fR
A left click on a flyer follows it with the camera; a left drag turns and zooms the camera, a
right drag raises and lowers it.
.PD
.SH STATISTICS
\fB\-\-stats\fR writes CSV: a \fB#\fR line naming the seed and every setting, a header, then one row
at the start and one each time the simulated clock passes a whole second, with the columns
time_s, flyers, polarization, milling, mean_speed, mean_nearest_neighbour, groups,
largest_group_share, in_v_formation and below_ground.
The Display menu's Flock Statistics window charts the same measures live, one point per
simulated second, and \fB\-\-chart\fR draws a headless run's as a PNG or SVG picture.
.PP
A run with predators (\fB\-\-predators\fR) or gusts (\fB\-\-gust\fR) adds the hunt's settings
to the \fB#\fR line and the summary, and columns after the others: predator1_nearest, ... (each
predator's distance to its nearest flyer, nan before it is released), attacks and catches (since
the start), reacting (flyers alarmed now) and wind_speed (of the gusts blowing now, together).
A chart of such a run marks attack starts, catches and gust starts as vertical lines, and has a
second chart below the first, of the flyers reacting, each predator's distance to its nearest
flyer and the wind's speed; the Flock Statistics window shows it once the hunt is on.
A run without them writes every file exactly as before.
.PP
\fB\-\-events\fR writes CSV after the same \fB#\fR line, one row per event as it happens, with the
columns time_s, event, predator, flyer, gust (numbered from 1, empty where the event has none)
and recovery_s.
The events are attack\-start, lock, catch, attack\-end, alarm (a flyer's fright begins),
gust\-start and gust\-end.
After each attack and each gust comes a \fBrecovered\fR row, at the whole second when polarization
and the largest group's share are both back within 10% of their means over the 10 seconds before
it began, with recovery_s the seconds from its end (attack\-end or gust\-end) to then; at the end of
the run a \fBnot\-recovered\fR row stands for each the flock had not come back from, in the order
they began.
The summary then ends with attacks_final and catches_final (where the run ended),
catches_per_attack, mean_closest_approach (of the attacks ended) and mean_recovery_s (of the
recoveries), the last three each empty when there is nothing to take it from.
.PP
\fB\-\-trajectories\fR writes CSV after the same \fB#\fR line, with the columns frame, time_s,
flyer (numbered from 1), x, y, z, h_heading, v_heading and speed, at frame 0, every Nth frame
and the last.
.PP
\fB\-\-state\-hash\fR writes one line after the last frame: 16 lower\-case hexadecimal digits of
FNV\-1a 64 over every bit of the flock's state (each flyer's and each predator's, and the random
generator's), the same for the same seed and options wherever the run is made.
.PP
\fB\-\-summary\fR appends one row per run under one header: the seed and every setting, the
simulated seconds, and each statistic's final value and mean over the run's second half
(from the half\-way sample on, that sample included), every column named with underscores.
Runs appending to one file at once take turns under an advisory lock; a file whose first line
is not the run's header, or whose last line is a cut row, is refused before the first frame.
.PP
Every output file is written under a temporary name beside it, and none takes its place until
all of them are complete, so a run that fails on any leaves every earlier file as it was.
A name that leads to an existing device, pipe or socket (\fI/dev/null\fR, \fI/dev/stdout\fR,
a named pipe) is written straight through as the run goes, as \fB\-\fR is, and a configuration
saved there gets no \fB.ini\fR.
.SH PICTURES AND FILMS
Without a window, \fB\-\-screenshot\fR and \fB\-\-video\fR draw the flock with the window's
own OpenGL code into an offscreen framebuffer of a context made by Mesa's EGL on its surfaceless
platform: no X server is needed.
\fB\-\-video\fR writes H.264 in MP4 or VP9 in WebM, in yuv420p, through FFmpeg's libraries,
at 1 to 240 frames a second, and of at most as many pixels as 3840x2160 (MP4) or 2560x1440
(WebM), which keeps a run within 1 GB of memory.
The still shows the flock as the last frame left it, as \fB\-\-save\fR writes it.
Each filmed frame is drawn as the window draws one, every flyer where that frame began, so with
\fB\-\-video\-every\fR N the film's frame j (from 0) shows the trajectories' frame j \(mu N.
Both are checked writable before the first frame and put in place with the run's other files.
Without EGL or an OpenGL driver for it they fail in one line, and everything else runs as before.
The window takes \fB\-\-camera\fR, \fB\-\-camera\-distance\fR, \fB\-\-camera\-elevation\fR,
\fB\-\-draw\-mode\fR and \fB\-\-numbers\fR at start.
.SH EXIT STATUS
.TP
.B 0
The run ended as asked, or help or the version was shown.
.TP
.B 1
A file could not be read or written, standard output included; nothing was left
half\-written.
.TP
.B 2
The command line is wrong, or there is no display for the window.
.TP
.B 129, 130, 143
A headless run was stopped by SIGHUP, SIGINT or SIGTERM after its current frame, or before its
files were put in place; it wrote no file and left every earlier one as it was.
.SH FILES
.TP
\fIFILE\fB.ini\fR
A flock configuration, saved and loaded from the Main menu or with \fB\-\-save\fR and
\fB\-\-load\fR.
Saving replaces the file whole, writing through a link to the file it names.
.TP
\fIFILE\fB.gz\fR
Trajectories written gzip\-compressed.
.SH ENVIRONMENT
.TP
.B DISPLAY
The X display the window opens on.
Without a display the window cannot open; \fB\-\-headless\fR, \fB\-\-help\fR and
\fB\-\-version\fR need none.
.SH EXAMPLES
Open the window with a V\-formation of 100 flyers:
.PP
.RS
volarium \-\-flyers 100 \-\-v\-formation on
.RE
.PP
Fly 100 flyers for a minute of simulated time with seed 7, writing statistics and the flock:
.PP
.RS
volarium \-\-headless \-\-seed 7 \-\-flyers 100 \-\-frames 3600 \-\-stats flock.csv \-\-save flock.ini
.RE
.PP
Fly the saved flock on, without a landscape:
.PP
.RS
volarium \-\-headless \-\-load flock.ini \-\-landscape none \-\-frames 600
.RE
.PP
Sweep 20 seeds and 5 flocking radii with GNU parallel into one summary, and chart one run:
.PP
.RS
parallel volarium \-\-headless \-\-seed {1} \-\-frames 3600 \-\-flocking\-radius {2}
\-\-summary sweep.csv ::: $(seq 1 20) ::: 50 100 150 200 250
.br
volarium \-\-headless \-\-seed 7 \-\-frames 7200 \-\-chart chart.svg
.RE
.PP
Two predators hunt 200 flyers for a minute, with a gust at 20 seconds, writing the statistics,
the events and a summary row:
.PP
.RS
volarium \-\-headless \-\-seed 7 \-\-flyers 200 \-\-predators 2 \-\-gust 20,5,150,90
\-\-frames 3600 \-\-stats s.csv \-\-events e.csv \-\-summary sum.csv
.RE
)";
    // Closing comes before the test because the last of the text may still be in the stream's
    // buffer. A full disk can show only when that is flushed, and close then marks the stream as
    // failed.
    out.close();
    // A stream's failure stays set until it is cleared, so this one test answers for the open,
    // every write and the close.
    if (!out) {
        std::fprintf(stderr, "volarium_make_man_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
