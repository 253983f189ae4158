# Tavrel.dll: the Windows layers (src/win/), the resources and the portable core, and the
# release package Tavrel-<version>-x64.zip (the contents of plugins/Tavrel/).
tavrel_layer_sources(PLUGIN_WIN32_SOURCES ${TAVREL_WIN_LAYERS})
if(PLUGIN_WIN32_SOURCES)
  set(plugin_resources "")
  if(EXISTS "${PROJECT_SOURCE_DIR}/resources/Tavrel.rc")
    enable_language(RC)
    set(plugin_resources "${PROJECT_SOURCE_DIR}/resources/Tavrel.rc")
    file(GLOB_RECURSE plugin_resource_files CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/resources/*.rc" "${PROJECT_SOURCE_DIR}/resources/*.h"
      "${PROJECT_SOURCE_DIR}/resources/*.ico" "${PROJECT_SOURCE_DIR}/resources/*.bmp"
      "${PROJECT_SOURCE_DIR}/resources/*.manifest")
    set_source_files_properties("${PROJECT_SOURCE_DIR}/resources/Tavrel.rc" PROPERTIES
      OBJECT_DEPENDS "${plugin_resource_files}")
  endif()
  add_library(Tavrel SHARED ${PLUGIN_WIN32_SOURCES} ${plugin_resources})
  set_target_properties(Tavrel PROPERTIES PREFIX "" OUTPUT_NAME "Tavrel")
  target_include_directories(Tavrel PRIVATE "${PROJECT_SOURCE_DIR}/resources")
  target_link_libraries(Tavrel PRIVATE tavrel_core comctl32 comdlg32 shell32 gdi32 user32 version uxtheme dwmapi
    ole32)
  target_link_options(Tavrel PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--kill-at)

  # The installation folder plugins/Tavrel/ as Notepad++ expects it, and the release zip
  # holding exactly its contents (Tavrel.dll at the root), for the plug-in manager or for
  # unzipping by hand.
  set(TAVREL_PACKAGE_NAME "Tavrel-${PROJECT_VERSION}-x64.zip")
  set(TAVREL_STAGE_DIR "${CMAKE_BINARY_DIR}/package/Tavrel")
  add_custom_target(package_zip ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${TAVREL_STAGE_DIR}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${TAVREL_STAGE_DIR}"
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/install -DSTAGE_DIR=${TAVREL_STAGE_DIR}
            -DDLL=$<TARGET_FILE:Tavrel> -DZIP=${CMAKE_BINARY_DIR}/${TAVREL_PACKAGE_NAME}
            -P "${PROJECT_SOURCE_DIR}/cmake/StagePackage.cmake"
    DEPENDS Tavrel
    BYPRODUCTS "${CMAKE_BINARY_DIR}/${TAVREL_PACKAGE_NAME}"
    COMMENT "Packaging ${TAVREL_PACKAGE_NAME}"
    VERBATIM)
endif()
