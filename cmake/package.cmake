# The Debian package, made by `cpack` in a build folder (`./dev package`). Its dependencies are
# read from the program by dpkg-shlibdeps, not typed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME volarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Volarium developers")
set(CPACK_PACKAGE_CONTACT "The Volarium developers <developers@volarium.org>"
    CACHE STRING "The package's maintainer, as Debian writes one")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive 3-D flocking simulator")
set(CPACK_PACKAGE_DESCRIPTION "Volarium flies a flock of birds over a landscape with towers, a pier and an
animated sea, steering by cohesion, alignment, separation, V-formation forming
and random wandering. A headless mode gives seeded, repeatable runs of
thousands of birds with flock statistics for research.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python module is built for Debian's python3 of this release and hands out NumPy arrays;
# dpkg-shlibdeps adds the libraries the program and the module link.
math(EXPR next_python_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "python3 (>= 3.${Python3_VERSION_MINOR}), python3 (<< 3.${next_python_minor}), python3-numpy")
set(CPACK_STRIP_FILES ON)
include(CPack)
