# The developer package: the CMake package ZelEditor (imported targets zel::zelImageDLL,
# zel::zeledit and zel::zeledit2) and a pkg-config file for each library, both relocatable with
# the installed tree. And the Debian packages that `cpack -G DEB` makes from a build configured
# for /usr (the release preset), as Debian lays out a library and its program:
#   libzel-editor1   the four libraries
#   zel-editor-data  the data they read (part templates, picture libraries), for every architecture
#   zel-editor       the program, its starter faces, user manual, manual page, desktop entry, icons
#   zel-editor-dev   headers, CMake package, pkg-config files, the libraries' link names
include(CMakePackageConfigHelpers)

set(zel_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ZelEditor)
install(EXPORT ZelEditorTargets NAMESPACE zel:: DESTINATION ${zel_cmake_dir}
        COMPONENT Development)
configure_package_config_file(cmake/ZelEditorConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/ZelEditorConfig.cmake INSTALL_DESTINATION ${zel_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZelEditorConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZelEditorConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/ZelEditorConfigVersion.cmake
        DESTINATION ${zel_cmake_dir} COMPONENT Development)

# zel_pkg_config(<library> <description> [<required module>...])
file(RELATIVE_PATH zel_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" zel_pc_to_prefix "${zel_pc_to_prefix}")
function(zel_pkg_config name description)
    set(ZEL_PC_NAME ${name})
    set(ZEL_PC_DESCRIPTION ${description})
    string(JOIN ", " ZEL_PC_REQUIRES ${ARGN})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/zel-library.pc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${name}.pc
            DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endfunction()
zel_pkg_config(zelImageDLL "ZEL Editor image library: pixel arrays and picture files")
zel_pkg_config(zeledit "ZEL Editor face engine: face model, face files, caricature generation"
               zelImageDLL)
zel_pkg_config(zeledit2 "ZEL Editor composition: head, body and background" zelImageDLL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zel-editor)
set(CPACK_PACKAGE_VENDOR "The ZEL Editor developers")
set(CPACK_PACKAGE_CONTACT "ZEL Editor developers <zel-editor@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Libraries Data Runtime Development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE zel-editor)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# dpkg-shlibdeps finds the program's own libraries among the built ones; the program depends on
# their package by name (below), since no installed package holds them yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
# What CPack of CMake 3.25 cannot write itself (cmake/ZelDebFinish.cmake): the Multi-Arch field
# (CPACK_ZEL_<component>_MULTI_ARCH), and no maintainer scripts where the ldconfig trigger
# replaces them.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ZelDebFinish.cmake)

set(CPACK_COMPONENT_LIBRARIES_DESCRIPTION
    "ZEL Editor libraries: images, face engine, composition
The image library (pixel arrays; BMP, JPEG, PSD and TGA files), the face
engine (face model, face files, caricature generation from a photograph) and
the composition library (head, body and background) of ZEL Editor, with the
reader of the part templates.")
set(CPACK_COMPONENT_LIBRARIES_DEPENDS Data)
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_NAME libzel-editor1)
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_ZEL_LIBRARIES_MULTI_ARCH same)

set(CPACK_COMPONENT_DATA_DESCRIPTION
    "ZEL Editor libraries: part templates and picture libraries
The part templates that the face engine draws faces with and reads to make
caricatures, and the body and background pictures of the composition
library.")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME zel-editor-data)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_ZEL_DATA_MULTI_ARCH foreign)

set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "desktop editor for face caricatures
A face is a model of nine parts drawn from a library of part templates: load
a face, make one as the caricature of a photograph, rebuild, move, scale,
recolour or hide its parts, touch up the drawing, put the head on a body in
front of a background, save it as a face file or a picture, or print it.")
set(CPACK_COMPONENT_RUNTIME_DEPENDS Libraries)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zel-editor)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
# Not found by shlibdeps: the desktop opener of the manual and links, the printed footer's font.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "xdg-utils, fonts-liberation2")
set(CPACK_ZEL_RUNTIME_MULTI_ARCH foreign)

set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "ZEL Editor libraries: development files
Headers, CMake package (find_package(ZelEditor)) and pkg-config files of the
image (zelImageDLL), face-engine (zeledit) and composition (zeledit2)
libraries of ZEL Editor.")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Libraries)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME zel-editor-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_ZEL_DEVELOPMENT_MULTI_ARCH same)

# Every package's changelog and machine-readable copyright file, where Debian looks for them,
# and the program's manual page; compressed as Debian does (gzip -9n: no name, no time).
set(zel_changelog ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
file(STRINGS ${zel_changelog} zel_changelog_top LIMIT_COUNT 1)
set(zel_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
if(NOT zel_changelog_top MATCHES "^zel-editor \\(${zel_deb_version}\\) ")
    message(FATAL_ERROR "cmake/debian/changelog has no entry for ${zel_deb_version} on top")
endif()
set(zel_gzipped)
foreach(source IN ITEMS ${zel_changelog} ${PROJECT_SOURCE_DIR}/editor/zel-editor.1)
    get_filename_component(name ${source} NAME)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/package/${name}.gz)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/package
        COMMAND gzip -9nc ${source} > ${out}
        DEPENDS ${source})
    list(APPEND zel_gzipped ${out})
endforeach()
add_custom_target(package_documents ALL DEPENDS ${zel_gzipped})
# The licence text as a copyright file holds it: indented by one space, empty lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE zel_licence)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" zel_licence "${zel_licence}")
string(STRIP "${zel_licence}" zel_licence)
string(REPLACE "\n\n" "\n.\n" zel_licence "${zel_licence}")
string(REPLACE "\n" "\n " ZEL_EXPAT_TEXT " ${zel_licence}")
configure_file(cmake/debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/package/copyright @ONLY)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${component} upper)
    set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/copyright DESTINATION ${doc}
            COMPONENT ${component})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/changelog.gz DESTINATION ${doc}
            RENAME changelog.Debian.gz COMPONENT ${component})
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/zel-editor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)

include(CPack)
