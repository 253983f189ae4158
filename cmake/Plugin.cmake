# Tavrel.dll: the Win32 files of every folder, the resources and the portable core.
tavrel_collect_sources(unused_portable PLUGIN_WIN32_SOURCES
  src/shell src/config src/model src/viewer src/navigation src/folding src/extraction src/ui)
if(PLUGIN_WIN32_SOURCES)
  set(plugin_resources "")
  if(EXISTS "${PROJECT_SOURCE_DIR}/resources/Tavrel.rc")
    enable_language(RC)
    set(plugin_resources "${PROJECT_SOURCE_DIR}/resources/Tavrel.rc")
  endif()
  add_library(Tavrel SHARED ${PLUGIN_WIN32_SOURCES} ${plugin_resources})
  set_target_properties(Tavrel PROPERTIES PREFIX "" OUTPUT_NAME "Tavrel")
  target_link_libraries(Tavrel PRIVATE tavrel_core comctl32 comdlg32 shell32 gdi32 user32 version uxtheme dwmapi)
  target_link_options(Tavrel PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--kill-at)
endif()
