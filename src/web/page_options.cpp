#include "web/page_options.h"

#include <algorithm>
#include <string>
#include <utility>

namespace volarium {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// A query's part decoded: "%2C" is ",", "+" a space; a "%" without two hex digits stays.
std::string decoded(std::string_view part) {
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '+') {
            out += ' ';
        } else if (part[i] == '%' && i + 2 < part.size() && hexDigit(part[i + 1]) >= 0 &&
                   hexDigit(part[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(part[i + 1]) * 16 + hexDigit(part[i + 2]));
            i += 2;
        } else {
            out += part[i];
        }
    }
    return out;
}

/// A value as a shell reads it back unchanged: as it is when it holds only characters no shell
/// treats specially, else in single quotes.
std::string shellQuoted(const std::string& value) {
    const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-_.,:/+=@%").find(c) != std::string_view::npos;
    });
    if (plain) {
        return value;
    }
    std::string out = "'";
    for (const char c : value) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

/// The option an argument names: "--seed" for "--seed=7".
std::string optionName(const std::string& arg) {
    return arg.substr(0, arg.find('='));
}

}  // namespace

std::vector<std::string> queryArguments(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    std::vector<std::string> args;
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        std::string name = decoded(pair.substr(0, equals));
        // The option's own spelling is taken as well as the bare name.
        name.erase(0, std::min(name.find_first_not_of('-'), name.size()));
        std::string arg = "--" + name;
        if (equals != std::string_view::npos) {
            arg += "=" + decoded(pair.substr(equals + 1));
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::string commandLineOf(const std::vector<std::string>& args) {
    std::string line = "volarium";
    for (const std::string& arg : args) {
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (equals == std::string::npos) {
            line += " " + shellQuoted(name);
        } else if (const std::string value = arg.substr(equals + 1); value.rfind('-', 0) == 0) {
            // Apart from its option, a value that starts with a dash would read as an option.
            line += " " + shellQuoted(name + "=" + value);
        } else {
            line += " " + shellQuoted(name) + " " + shellQuoted(value);
        }
    }
    return line;
}

namespace {

/// A query's part as a form writes it: letters, digits and "-_.~,:" as they are, the rest as
/// "%XX" (a space too, and "+", which a query reads as a space).
std::string encoded(std::string_view part) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : part) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-_.~,:").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

std::string queryOf(const std::vector<std::string>& args) {
    std::string query;
    for (const std::string& arg : args) {
        const std::size_t equals = arg.find('=');
        std::string_view name = std::string_view(arg).substr(0, equals);
        name.remove_prefix(std::min(name.find_first_not_of('-'), name.size()));
        query += (query.empty() ? "?" : "&") + encoded(name);
        if (equals != std::string::npos) {
            query += "=" + encoded(std::string_view(arg).substr(equals + 1));
        }
    }
    return query;
}

std::string optionRefusal(const std::string& name) {
    const std::vector<OptionDoc> docs = optionDocs();
    const auto doc =
        std::find_if(docs.begin(), docs.end(), [&](const OptionDoc& d) { return d.name == name; });
    if (doc != docs.end() && doc->value.find("FILE") != std::string::npos) {
        return name + " names a file, and the page has no files to read or write";
    }
    if (name == "--view-size") {
        return "--view-size: the page's view fills its window";
    }
    return {};
}

std::string flockSizeRefusal(int flyers) {
    if (flyers <= kPageMaxFlyers) {
        return {};
    }
    return "the page flies up to " + std::to_string(kPageMaxFlyers) + " flyers, not " +
           std::to_string(flyers) + ": run volarium for more";
}

PageRequest readPageQuery(std::string_view query) {
    PageRequest page;
    page.args = queryArguments(query);
    // The page flies as a run without a window flies, whatever the query says of it.
    std::erase(page.args, std::string("--headless"));
    page.args.insert(page.args.begin(), "--headless");
    ParsedCommandLine line = parseCommandLine(page.args);
    page.request = line.request;
    page.options = std::move(line.options);
    if (!line.error.empty()) {
        page.error = line.error;
        return page;
    }
    if (page.request != CommandRequest::Run) {
        return page;
    }
    for (const std::string& arg : page.args) {
        if (std::string refused = optionRefusal(optionName(arg)); !refused.empty()) {
            page.error = std::move(refused);
            return page;
        }
    }
    page.error = flockSizeRefusal(page.options.flyers);
    return page;
}

}  // namespace volarium
