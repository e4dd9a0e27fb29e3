# The designer in a web page (included by app/CMakeLists.txt): the designer, the launcher and the file selector
# linked into one module, and the page around it. The output is a static
# folder, build-web/site: the page, its script, the module's script and
# module, and the support files the page seeds the workspace with.
set(NORVANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(norvane-web ${CMAKE_CURRENT_SOURCE_DIR}/web.cpp)
target_link_libraries(norvane-web PRIVATE norvane_designer norvane_fselect norvane_launcher
                                          norvane_host)
set_target_properties(norvane-web PROPERTIES OUTPUT_NAME norvane-designer SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY ${NORVANE_SITE_DIR})
set(NORVANE_MODULE_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sINVOKE_RUN=0 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
target_link_options(norvane-web PRIVATE ${NORVANE_MODULE_OPTIONS})

# The show: norvane-show as a module of its own, which the page plays full-page
# (?show=) or runs for its export to PNG files in a hidden frame of its own,
# as a separate program. (There is no PDF: cairo is not built for the module.)
add_executable(norvane-show ${CMAKE_CURRENT_SOURCE_DIR}/web_show.cpp)
target_link_libraries(norvane-show PRIVATE norvane_show norvane_host)
set_target_properties(norvane-show PROPERTIES SUFFIX ".js"
                                              RUNTIME_OUTPUT_DIRECTORY ${NORVANE_SITE_DIR})
target_link_options(norvane-show PRIVATE ${NORVANE_MODULE_OPTIONS})
add_dependencies(norvane-web norvane-show)

set(NORVANE_PAGE_FILES ${CMAKE_SOURCE_DIR}/host/web/page/index.html
                       ${CMAKE_SOURCE_DIR}/host/web/page/norvane.js
                       ${CMAKE_SOURCE_DIR}/host/web/page/workspace.js
                       ${CMAKE_SOURCE_DIR}/host/web/page/export.html
                       ${CMAKE_SOURCE_DIR}/host/web/page/export.js
                       ${CMAKE_SOURCE_DIR}/host/web/page/png.js
                       ${CMAKE_SOURCE_DIR}/host/web/page/show.js
                       ${CMAKE_SOURCE_DIR}/host/web/page/sw.js
                       ${CMAKE_SOURCE_DIR}/host/web/page/manifest.webmanifest)
# The icons: the desktop's (package/icons/) and the larger ones an installed
# web page asks for.
file(GLOB NORVANE_PAGE_ICONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/package/icons/*.png
     ${CMAKE_SOURCE_DIR}/host/web/page/icons/*.png)
add_custom_command(TARGET norvane-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${NORVANE_PAGE_FILES} ${NORVANE_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NORVANE_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${NORVANE_PAGE_ICONS} ${NORVANE_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NORVANE_SITE_DIR}/share
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${NORVANE_SHARE_DIR}/SYSTEM ${NORVANE_SITE_DIR}/share/SYSTEM
  COMMAND ${CMAKE_COMMAND} -E copy ${NORVANE_SHARE_DIR}/fonts/verdana.fon ${NORVANE_SITE_DIR}/share/fonts/verdana.fon
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${NORVANE_SHARE_DIR}/samples ${NORVANE_SITE_DIR}/share/samples
  VERBATIM)
# What the page seeds a new workspace with: each support file and where it
# goes, as the norvane command lays a workspace out.
file(GLOB NORVANE_SAMPLES RELATIVE ${NORVANE_SHARE_DIR}/samples CONFIGURE_DEPENDS
     ${NORVANE_SHARE_DIR}/samples/*)
set(NORVANE_SEED_LIST "SYSTEM/THEME.INI SYSTEM/THEME.INI\nfonts/verdana.fon fonts/verdana.fon\n")
foreach(sample ${NORVANE_SAMPLES})
  string(APPEND NORVANE_SEED_LIST "samples/${sample} ${sample}\n")
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/files.txt ${NORVANE_SEED_LIST})
add_custom_command(TARGET norvane-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/files.txt ${NORVANE_SITE_DIR}/share/files.txt
  VERBATIM)
# The page's files are copied on every build of the module.
set_property(TARGET norvane-web APPEND PROPERTY LINK_DEPENDS ${NORVANE_PAGE_FILES}
                                                              ${NORVANE_PAGE_ICONS})
