#!/bin/sh
# Builds the Debian package from a build folder and checks what it holds and depends on:
#
#   check_package.sh BUILD_DIR OUT_DIR APP_ID VERSION PYTHON
set -eu
build=$1 out=$2 id=$3 version=$4 python=$5
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
deb=$(ls "$out"/volarium_"$version"_*.deb)
info=$(dpkg-deb --field "$deb" Package Version Depends Section)
echo "$info"
echo "$info" | grep -qx "Package: volarium"
echo "$info" | grep -qx "Version: $version"
# The dependencies come from the binary: the C library, Qt's widgets and OpenGL, and XRandR.
# And the pictures' (EGL and FFmpeg), and the module's: Debian's python3 of this release and NumPy.
for library in libc6 libstdc++6 libqt6widgets6 libqt6openglwidgets6 libopengl0 libxrandr2 \
    libegl1 libavcodec59 libavformat59 libswscale6 python3 python3-numpy; do
    echo "$info" | grep -q "^Depends:.*\b$library\b" || { echo "Depends lacks $library"; exit 1; }
done
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in \
    ./usr/bin/volarium \
    ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/icons/hicolor/256x256/apps/$id.png \
    ./usr/share/man/man1/volarium.1 \
    ./usr/share/doc/volarium/copyright; do
    echo "$contents" | grep -qx -- "$file" || { echo "the package lacks $file"; exit 1; }
done
# The module lies where Debian's python3 looks for packages' modules, and flies from there.
module=$(echo "$contents" | grep -x './usr/lib/python3/dist-packages/volarium\.cpython-.*\.so') ||
    { echo "the package lacks the Python module in /usr/lib/python3/dist-packages"; exit 1; }
dpkg-deb --extract "$deb" "$out/root"
# PYTHON_PRELOAD: what a sanitized build's module needs loaded into the interpreter first.
LD_PRELOAD="${PYTHON_PRELOAD:-}" "$python" -I -c "import sys; sys.path.insert(0, '$out/root/usr/lib/python3/dist-packages')
import volarium
assert volarium.__file__ == '$out/root/${module#./}', volarium.__file__
volarium.Flock(seed=1, flyers=3).step()"
# The picture module in a library folder of the program's own (multiarch or not, as configured).
echo "$contents" | grep -q '^\./usr/lib/\(.*/\)\?volarium/volarium_pictures\.so$' ||
    { echo "the package lacks the picture module"; exit 1; }
# The unpacked program draws a picture with the module it was packed with.
"$out/root/usr/bin/volarium" --headless --seed 1 --frames 3 --view-size 64x36 \
    --screenshot "$out/picture.png" >/dev/null
[ -s "$out/picture.png" ] || { echo "the packed program drew no picture"; exit 1; }
