# Run by cpack once it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS in
# cmake/ZelPackage.cmake), to finish each where CPack of CMake 3.25 cannot: it writes the
# Multi-Arch field (CPACK_ZEL_<component>_MULTI_ARCH), and drops the maintainer scripts CPack
# adds to run ldconfig from a package that leaves that to the ldconfig trigger. With them dpkg
# would run ldconfig twice, and keep a removed package as "rc" until it is purged.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(ZEL_DPKG_DEB dpkg-deb REQUIRED)

# The package file of `package` among those cpack made.
function(zel_package_file package out)
    foreach(file IN LISTS CPACK_PACKAGE_FILES)
        get_filename_component(name ${file} NAME)
        if(name MATCHES "^${package}_.*\\.deb$")
            set(${out} ${file} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "cpack made no package ${package}: ${CPACK_PACKAGE_FILES}")
endfunction()

# The scripts CPack writes for a package of shared libraries, and nothing else.
set(ldconfig_only "^#!/bin/sh\n+set -e\n+if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n*$")

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    zel_package_file(${package} deb)
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND ${ZEL_DPKG_DEB} --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    set(control ${tree}/DEBIAN)
    file(READ ${control}/control fields)
    if(NOT CPACK_ZEL_${upper}_MULTI_ARCH OR fields MATCHES "(^|\n)Multi-Arch:")
        message(FATAL_ERROR "${package}: CPACK_ZEL_${upper}_MULTI_ARCH is unset, or CPack wrote one")
    endif()
    string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)"
           "\\1\\2Multi-Arch: ${CPACK_ZEL_${upper}_MULTI_ARCH}\n" fields "${fields}")
    file(WRITE ${control}/control "${fields}")
    if(EXISTS ${control}/triggers)
        foreach(script postinst postrm)
            if(EXISTS ${control}/${script})
                file(READ ${control}/${script} text)
                if(NOT text MATCHES "${ldconfig_only}")
                    message(FATAL_ERROR "${package}: its ${script} does more than run ldconfig")
                endif()
                file(REMOVE ${control}/${script})
            endif()
        endforeach()
    endif()

    execute_process(COMMAND ${ZEL_DPKG_DEB} --root-owner-group --build ${tree} ${deb}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
