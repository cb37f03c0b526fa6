# A program's icon has one source, dist/icons/<id>.svg. The PNG sizes that desktops and the
# window's title bar use are made from it at build time, built into the program as Qt resources
# (":/icons/<size>/<id>.png") and installed beside the SVG in the hicolor theme.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(VANTOKI_ICON_SIZES 16 24 32 48 64 128 256)

function(vantoki_program_icon target id)
  set(svg "${PROJECT_SOURCE_DIR}/dist/icons/${id}.svg")
  set(base "${CMAKE_CURRENT_BINARY_DIR}/icons")
  set(pngs "")
  foreach(size IN LISTS VANTOKI_ICON_SIZES)
    set(png "${base}/${size}/${id}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${base}/${size}"
      COMMAND "${RSVG_CONVERT}" --width=${size} --height=${size} --format=png --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Icon ${id} at ${size} pixels"
      VERBATIM)
    list(APPEND pngs "${png}")
    if(NOT WIN32) # the desktop's icon theme; Windows has none
      install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
    endif()
  endforeach()
  if(NOT WIN32)
    install(FILES "${svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  endif()
  qt_add_resources(${target} "${target}_icon" PREFIX "/icons" BASE "${base}" FILES ${pngs})
endfunction()

# On Windows the program file itself carries its icon, which Explorer, the Start menu and the
# taskbar take from there, made from the same PNGs (the 256-pixel one kept as PNG, as Windows
# expects of that size), and the version information that Explorer's properties and the Task
# Manager show: dist/windows/program.rc.in. `description` is the program's name for users.
function(vantoki_windows_program_resources target id description)
  if(NOT WIN32)
    return()
  endif()
  find_program(ICOTOOL icotool REQUIRED)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/icons")
  set(images "")
  set(pngs "")
  foreach(size IN LISTS VANTOKI_ICON_SIZES)
    set(png "${base}/${size}/${id}.png")
    list(APPEND pngs "${png}")
    if(size EQUAL 256)
      list(APPEND images "--raw=${png}")
    else()
      list(APPEND images "${png}")
    endif()
  endforeach()
  set(ico "${base}/${id}.ico")
  add_custom_command(
    OUTPUT "${ico}"
    COMMAND "${ICOTOOL}" --create --output "${ico}" ${images}
    DEPENDS ${pngs}
    COMMENT "Windows icon of ${target}"
    VERBATIM)
  set(RESOURCE_ICON "${ico}")
  set(RESOURCE_PROGRAM "${target}")
  set(RESOURCE_DESCRIPTION "${description}")
  set(RESOURCE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/dist/windows/program.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${ico}")
endfunction()
