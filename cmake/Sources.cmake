# The source folders, from the bottom layer up. A folder includes only itself and the folders
# listed before it; folders joined by "|" share a layer and do not include each other. The
# native layering test (tests/unit/layout) checks the tree against this one list.
#
#   core      the portable core: everything the plug-in and the command-line tool share
#   headless  the in-memory editor and host of the command-line tool and the native tests
#   cli       the tavrel command
#   win       everything that includes <windows.h>: win/platform implements interfaces that the
#             core declares (config/FileStamp.h) and goes into the core on Windows; the other
#             Windows layers are built into Tavrel.dll only
set(TAVREL_CORE_LAYERS host config model document "navigation|folding|extraction" viewer editors)
set(TAVREL_HEADLESS_LAYERS headless)
set(TAVREL_CLI_LAYERS cli)
set(TAVREL_WIN_CORE_LAYERS win/platform)
set(TAVREL_WIN_LAYERS win/framework win/dialogs win/panel win/plugin)
set(TAVREL_LAYERS ${TAVREL_CORE_LAYERS} ${TAVREL_HEADLESS_LAYERS} ${TAVREL_CLI_LAYERS} ${TAVREL_WIN_CORE_LAYERS}
    ${TAVREL_WIN_LAYERS})

# tavrel_layer_sources(VAR layer...): the .cpp files of the folders of the given layers, sorted.
function(tavrel_layer_sources var)
  set(sources "")
  foreach(layer IN LISTS ARGN)
    string(REPLACE "|" ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
      list(APPEND sources ${files})
    endforeach()
  endforeach()
  list(SORT sources)
  set(${var} "${sources}" PARENT_SCOPE)
endfunction()
