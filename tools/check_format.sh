#!/bin/sh
# Checks, or with --fix puts right, the layout of every C++ file of the tree as clang-format 14
# lays it out by .clang-format:
#
#   tools/check_format.sh [--fix]
cd "$(dirname "$0")/.." || exit 1
files=$(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = --fix ]; then
    exec clang-format-14 -i $files
fi
exec clang-format-14 --dry-run --Werror $files
