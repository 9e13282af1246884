# The libFuzzer targets, one per fuzz/*.cpp. Each compiles only the sources its loader reaches:
# instrumenting the whole game with clang was most of the fuzz build's time. When a loader starts
# using another file, the link names the missing symbol: add that file's source to the list here.
# A target without a list links the whole game library.
set(SB_FUZZ_SOURCES_fuzz_tiled
  engine/tiled/TiledMap.cpp engine/tiled/TiledTileset.cpp engine/tiled/TiledRead.cpp engine/tiled/TileGrid.cpp
  engine/tiled/TileShapeLibrary.cpp engine/tiled/TileColliderSet.cpp engine/core/JsonFields.cpp)
set(SB_FUZZ_SOURCES_fuzz_profile
  game/core/PlayerData.cpp game/core/Base64.cpp game/core/Configuration.cpp game/core/DataManager.cpp
  game/core/ExpaSystem.cpp engine/core/JsonFields.cpp game/core/Localizator.cpp game/core/Utils.cpp
  platform/cloud/CloudServices.cpp engine/storage/AtomicFile.cpp engine/storage/Resources.cpp
  engine/storage/Settings.cpp engine/storage/FileCalls.cpp engine/storage/StoreProblems.cpp engine/core/Log.cpp
  engine/core/Assets.cpp)
set(SB_FUZZ_SOURCES_fuzz_ghost game/level/GhostRun.cpp)
set(SB_FUZZ_SOURCES_fuzz_svg engine/render/SvgSize.cpp engine/render/SvgGradients.cpp)
set(SB_FUZZ_SOURCES_fuzz_settings
  engine/storage/Settings.cpp engine/storage/AtomicFile.cpp engine/storage/FileCalls.cpp
  engine/storage/StoreProblems.cpp engine/core/Log.cpp engine/core/Assets.cpp)
set(SB_FUZZ_SOURCES_fuzz_input engine/input/*.cpp engine/core/*.cpp
  engine/storage/AtomicFile.cpp engine/storage/FileCalls.cpp engine/storage/StoreProblems.cpp)
set(SB_FUZZ_SOURCES_fuzz_templates engine/core/*.cpp)

# Every core file ("engine/core/*.cpp" in a list) is compiled once, for all the targets that take it.
file(GLOB fuzz_core_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/core/*.cpp)
add_library(sb_fuzz_engine_core OBJECT ${fuzz_core_sources})
target_compile_options(sb_fuzz_engine_core PRIVATE ${SB_WARNINGS})
target_include_directories(sb_fuzz_engine_core PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(sb_fuzz_engine_core PRIVATE
  SB_VERSION="${PROJECT_VERSION}" SB_DEFAULT_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(sb_fuzz_engine_core PRIVATE nlohmann_json::nlohmann_json Threads::Threads)

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
foreach(src ${fuzz_sources})
  get_filename_component(fuzz_name ${src} NAME_WE)
  set(reached)
  set(core)
  foreach(rel ${SB_FUZZ_SOURCES_${fuzz_name}})
    if(rel STREQUAL "engine/core/*.cpp")
      set(core sb_fuzz_engine_core)
      continue()
    endif()
    # A whole folder as "DIR/*.cpp".
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${rel})
    list(APPEND reached ${matched})
  endforeach()
  add_executable(${fuzz_name} ${src} ${reached})
  target_compile_options(${fuzz_name} PRIVATE ${SB_WARNINGS} -fsanitize=fuzzer,address,undefined)
  target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer,address,undefined)
  if(SB_FUZZ_SOURCES_${fuzz_name})
    target_link_libraries(${fuzz_name} PRIVATE ${core})
    target_include_directories(${fuzz_name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${fuzz_name} PRIVATE
      SB_VERSION="${PROJECT_VERSION}" SB_DEFAULT_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
    target_link_libraries(${fuzz_name} PRIVATE nlohmann_json::nlohmann_json box2d::box2d PkgConfig::SDL2
                          PkgConfig::CURL Threads::Threads)
  else()
    target_link_libraries(${fuzz_name} PRIVATE sb_game)
  endif()
endforeach()
