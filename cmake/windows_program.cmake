# aerotally.exe: a window program (no console) with its icon, version and manifest,
# linked with a static Qt. The plugins it needs (the windows platform, the Windows
# styles, the GIF and ICO readers) are linked in by Qt's defaults; Qt's translations
# for the standard dialogs lie in bin/translations, which the served qt.conf names.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_target_properties(aerotally PROPERTIES WIN32_EXECUTABLE ON)

set(icon_sizes 16 24 32 64 128 256)
set(icon_pictures)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_pictures ${PROJECT_SOURCE_DIR}/res/icons/${size}x${size}/aerotally.png)
endforeach()
set(AEROTALLY_ICON ${CMAKE_CURRENT_BINARY_DIR}/aerotally.ico)
add_custom_command(OUTPUT ${AEROTALLY_ICON}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_windows_icon.py ${AEROTALLY_ICON} ${icon_pictures}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_windows_icon.py ${icon_pictures})
set(AEROTALLY_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/aerotally.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/aerotally.exe.manifest ${AEROTALLY_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/aerotally.rc.in ${CMAKE_CURRENT_BINARY_DIR}/aerotally.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/aerotally.rc PROPERTIES
  OBJECT_DEPENDS "${AEROTALLY_ICON};${AEROTALLY_MANIFEST}")
target_sources(aerotally PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/aerotally.rc)

# The program and the window tests find Qt's translations through the same qt.conf.
qt_add_resources(aerotally_app qt_paths PREFIX "/qt/etc" BASE ${PROJECT_SOURCE_DIR}/packaging/windows
  FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf)
# The host's files (qt6-translations-l10n) are the same on every platform; these are
# the program's languages.
set(qt_translations)
foreach(code de en es fr)
  list(APPEND qt_translations /usr/share/qt6/translations/qtbase_${code}.qm)
endforeach()
add_custom_target(qt_translation_files ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/translations ${CMAKE_BINARY_DIR}/tests/app/translations
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_translations} ${CMAKE_BINARY_DIR}/bin/translations
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_translations} ${CMAKE_BINARY_DIR}/tests/app/translations)
