#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/core_console_configuretion_file.h"

namespace com::velmor::coreconsole {

// Reads a channel's designer-edited text: "key = value" lines, "#" comments, keys named as the
// file's fields without their underscore (prefix, logType, numberOfLog, colorForLog, ...).
// Colours are "#RRGGBB" or "#RRGGBBAA". A bad line keeps that field's default and is reported
// with its place; the file is still made, so the files after it keep their identifiers.
class ConfiguretionFileReader {
public:
    struct Read {
        std::shared_ptr<CoreConsoleConfiguretionFile> file;
        std::vector<std::string> problems;  // "source:line: reason"
    };
    static Read Parse(std::string_view text, const std::string& source);
};

}  // namespace com::velmor::coreconsole
