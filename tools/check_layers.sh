#!/bin/sh
# Checks that every include in src/ points down the layers: a folder includes only from itself
# and the folders listed before it in src/CMakeLists.txt's foreach; and that the core, every
# folder listed before charts, includes neither Qt nor OpenGL; nor does the web page's folder,
# built with Emscripten alone, include Qt or desktop OpenGL (it draws through gfx on WebGL 2).
#
#   tools/check_layers.sh
cd "$(dirname "$0")/../src" || exit 1
layers=$(sed -n 's/^foreach(folder \(.*\))$/\1/p' CMakeLists.txt)
[ -n "$layers" ] || { echo "no layer list in src/CMakeLists.txt"; exit 1; }
status=0
below=""
for folder in $layers; do
    allowed="$below $folder"
    for used in $(grep -ho '#include "[a-z_]*/' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
        sed 's/#include "//; s|/||' | sort -u); do
        case " $allowed " in
            *" $used "*) ;;
            *)
                grep -ln "#include \"$used/" "$folder"/*.h "$folder"/*.cpp | sed "s|^|src/|; s|\$|: includes from $used/, a layer above $folder/|"
                status=1
                ;;
        esac
    done
    below="$allowed"
done
core=${layers%% charts*}
for folder in $core; do
    grep -ln '#include <\(Q\|GL/\|EGL/\)' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
        sed "s|^|src/|; s|\$|: the core includes Qt or OpenGL|" | grep . && status=1
done
grep -ln '#include <\(Q\|GL/\|EGL/\)' web/*.h web/*.cpp 2>/dev/null |
    sed "s|^|src/|; s|\$|: the web page includes Qt or desktop OpenGL|" | grep . && status=1
exit $status
