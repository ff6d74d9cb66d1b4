# What Windows shows of a program besides its window: the icon (drawn from the
# SVG in the sizes Explorer and the taskbar ask for), the version information of
# its Properties, and the manifest (no elevation, sharp on every monitor, the
# current common controls).
enable_language(RC)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(dtu_windows_dir ${CMAKE_BINARY_DIR}/windows)
set(DTU_ICON ${dtu_windows_dir}/dtuconfig.ico)
set(dtu_icon_sizes 16 20 24 32 40 48 64 256)
set(dtu_icon_pngs)
set(dtu_icon_args)
foreach(size ${dtu_icon_sizes})
    set(png ${dtu_windows_dir}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dtu_windows_dir}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/dtuconfig.svg
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/dtuconfig.svg VERBATIM)
    list(APPEND dtu_icon_pngs ${png})
    # The largest size as PNG inside the icon, as Windows expects it.
    if(size EQUAL 256)
        list(APPEND dtu_icon_args -r ${png})
    else()
        list(APPEND dtu_icon_args ${png})
    endif()
endforeach()
add_custom_command(OUTPUT ${DTU_ICON}
    COMMAND ${ICOTOOL} -c -o ${DTU_ICON} ${dtu_icon_args}
    DEPENDS ${dtu_icon_pngs} VERBATIM)
add_custom_target(dtu_windows_icon DEPENDS ${DTU_ICON})

# The project's version in Windows' four numbers, 1.1 as 1,1,0,0.
set(DTU_VERSION_PARTS)
foreach(part MAJOR MINOR PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
        list(APPEND DTU_VERSION_PARTS 0)
    else()
        list(APPEND DTU_VERSION_PARTS ${PROJECT_VERSION_${part}})
    endif()
endforeach()
list(JOIN DTU_VERSION_PARTS "," DTU_VERSION_COMMAS)
list(JOIN DTU_VERSION_PARTS "." DTU_VERSION4)

# Gives target its icon, version information and manifest.
function(dtu_windows_resources target description)
    set(DTU_PROGRAM ${target})
    set(DTU_DESCRIPTION ${description})
    set(DTU_MANIFEST ${dtu_windows_dir}/${target}.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.manifest.in ${DTU_MANIFEST} @ONLY)
    set(rc ${dtu_windows_dir}/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${DTU_ICON};${DTU_MANIFEST}")
    add_dependencies(${target} dtu_windows_icon)
endfunction()
