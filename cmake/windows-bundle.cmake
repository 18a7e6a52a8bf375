# The folder a Windows user unpacks and runs: the two programs at its top, and beside them what
# the Qt DLLs need to start. scripts/build-windows installs it (cmake --install) and zips it.

# The Qt libraries the window links, and the plugins Qt loads from folders beside the program: the
# windows platform, the style Windows 10 and 11 draw with, and the ICO reader for the window's icon.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION styles)
install(FILES $<TARGET_FILE:Qt6::QICOPlugin> DESTINATION imageformats)

# The programs themselves are static; Qt's DLLs were built against the compiler's run-time DLLs,
# which the compiler itself finds.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(gcc_runtime libgcc_s_dw2-1.dll)
else()
    set(gcc_runtime libgcc_s_seh-1.dll)
endif()
foreach(dll libstdc++-6.dll ${gcc_runtime} libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} finds no ${dll}, which the Qt DLLs need")
    endif()
    install(FILES ${found} DESTINATION .)
endforeach()

# Qt is under the LGPL v3, which asks a program shipped with its libraries to carry the licence and
# say where the libraries' source is; the GPL v3 is part of the LGPL's text.
install(FILES ${PROJECT_SOURCE_DIR}/data/windows/README.txt ${PROJECT_SOURCE_DIR}/data/windows/Qt-NOTICE.txt
        DESTINATION .)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME LGPL-3.0.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses RENAME GPL-3.0.txt)

# Qt's DLLs come with their symbols: `cmake --install --strip` strips them with the programs.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
    endif()
")
