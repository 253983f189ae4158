# Boost.Regex, header-only, from Debian's libboost1.81-dev. The cross compiler must never
# see the native system include folder, so it gets a folder that holds only a link to the
# boost headers.
set(TAVREL_BOOST_ROOT "/usr/include" CACHE PATH "Folder that contains the boost/ headers")
if(NOT EXISTS "${TAVREL_BOOST_ROOT}/boost/regex.hpp")
  message(FATAL_ERROR "Boost.Regex headers not found under ${TAVREL_BOOST_ROOT} (install libboost1.81-dev)")
endif()
set(boost_only "${CMAKE_BINARY_DIR}/boost-include")
file(MAKE_DIRECTORY "${boost_only}")
if(NOT EXISTS "${boost_only}/boost")
  file(CREATE_LINK "${TAVREL_BOOST_ROOT}/boost" "${boost_only}/boost" SYMBOLIC)
endif()
add_library(tavrel_boost INTERFACE)
target_include_directories(tavrel_boost SYSTEM INTERFACE "${boost_only}")
