# The published rotation curves and mass models of the program's galaxies, and their rows of the
# database's galaxy table, compiled in as constexpr tables. Every file must be the one that was
# published: its SHA-256 is checked against SHA256SUMS, whose own SHA-256 is fixed here, and any
# other bytes stop the build rather than teach from altered data. Only numbers and the files' own
# text reach the generated source.
set(galaxy_data ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(galaxy_sums_sha256 eb37a144856ef11e0af753b2f7d643e3c387e42fcb5b6245496a9d41bdeefefc)
set(galaxy_ids DDO154 NGC2403 NGC2841 NGC2903 NGC3198 NGC6503 NGC7814 UGC02885)
set(galaxy_table_file ${galaxy_data}/SPARC_Lelli2016c.mrt)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${galaxy_data}/SHA256SUMS)
file(SHA256 ${galaxy_data}/SHA256SUMS sums_actual)
if(NOT sums_actual STREQUAL galaxy_sums_sha256)
    message(FATAL_ERROR "${galaxy_data}/SHA256SUMS changed: SHA-256 ${sums_actual}")
endif()
file(STRINGS ${galaxy_data}/SHA256SUMS sum_lines)

function(check_published_file name)
    set(path ${galaxy_data}/${name})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    set(expected "")
    foreach(line IN LISTS sum_lines)
        if(line MATCHES "^([0-9a-f]+)  ${name}$")
            set(expected ${CMAKE_MATCH_1})
        endif()
    endforeach()
    file(SHA256 ${path} actual)
    if(expected STREQUAL "" OR NOT actual STREQUAL expected)
        message(FATAL_ERROR "${path} is not the published file: SHA-256 ${actual}, expected "
                            "'${expected}'")
    endif()
endfunction()

check_published_file(SPARC_Lelli2016c.mrt)
file(STRINGS ${galaxy_table_file} galaxy_table_lines)

set(number "(-?[0-9]+\\.[0-9]+)")
set(gap "[ \t]+")
set(galaxy_arrays "")
set(galaxy_entries "")
set(galaxy_files "")
foreach(id IN LISTS galaxy_ids)
    set(file_name ${id}_rotmod.dat)
    check_published_file(${file_name})
    file(STRINGS ${galaxy_data}/${file_name} lines)
    set(rows "")
    set(count 0)
    set(distance "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^# Distance = ([0-9]+\\.[0-9]+) Mpc")
            set(distance ${CMAKE_MATCH_1})
            continue()
        endif()
        if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
            continue()
        endif()
        if(NOT line MATCHES
           "^${number}${gap}${number}${gap}${number}${gap}${number}${gap}${number}${gap}${number}")
            message(FATAL_ERROR "${file_name}: unexpected row '${line}'")
        endif()
        string(APPEND rows "    {${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, "
                           "${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}, ${CMAKE_MATCH_6}},\n")
        math(EXPR count "${count} + 1")
    endforeach()
    if(distance STREQUAL "" OR count EQUAL 0)
        message(FATAL_ERROR "${file_name}: no distance line or no rows")
    endif()
    # The galaxy's row of the database's table, split on white space: Galaxy, T, D, e_D, f_D,
    # Inc, e_Inc, L, e_L, Reff, SBeff, Rdisk, SBdisk, MHI, RHI, Vflat, ...
    set(table_row "")
    foreach(line IN LISTS galaxy_table_lines)
        if(line MATCHES "^[ \t]*${id}[ \t]")
            set(table_row "${line}")
        endif()
    endforeach()
    string(STRIP "${table_row}" table_row)
    string(REGEX REPLACE "[ \t]+" ";" fields "${table_row}")
    list(LENGTH fields field_count)
    if(field_count LESS 16)
        message(FATAL_ERROR "${galaxy_table_file}: no full row for ${id}")
    endif()
    list(GET fields 1 hubble_type)
    list(GET fields 2 table_distance)
    list(GET fields 5 inclination)
    list(GET fields 11 disc_scale_length)
    list(GET fields 15 flat_velocity)
    foreach(value hubble_type table_distance inclination disc_scale_length flat_velocity)
        if(NOT "${${value}}" MATCHES "^[0-9]+(\\.[0-9]+)?$")
            message(FATAL_ERROR "${galaxy_table_file}: ${id}'s ${value} is '${${value}}'")
        endif()
    endforeach()
    file(READ ${galaxy_data}/${file_name} text)
    string(APPEND galaxy_arrays
           "inline constexpr std::array<PublishedRow, ${count}> Rows${id} = {{\n${rows}}};\n"
           "inline constexpr std::string_view File${id} = R\"published(${text})published\";\n\n")
    string(APPEND galaxy_entries
           "    {\"${id}\", ${distance}, ${hubble_type}, ${inclination}, ${disc_scale_length}, "
           "${flat_velocity}, Rows${id}},\n")
    string(APPEND galaxy_files "    {\"${id}\", File${id}},\n")
endforeach()
list(LENGTH galaxy_ids galaxy_count)

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/model/published_galaxies.h
     CONTENT [=[
// Written by CMake from model/data/*_rotmod.dat and SPARC_Lelli2016c.mrt; edit nothing here.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace model {

// One row as published, at the database's distance: kpc and km/s.
struct PublishedRow {
    double RadiusKpc, ObservedKms, ErrorKms, GasKms, DiscKms, BulgeKms;
};

// A galaxy's file and its row of the database's table.
struct PublishedGalaxy {
    std::string_view Id; // the database's name, as in the file's name
    double DistanceMpc;
    int HubbleType; // 0 = S0, 1 = Sa ... 10 = Im
    double InclinationDegrees;
    double DiscScaleLengthKpc; // at the database's distance
    double FlatVelocityKms;
    std::span<const PublishedRow> Rows;
};

// A galaxy's file itself, so a test can read it again independently of the rows above. Apart
// from the galaxies, so the program, which reads only the rows, does not carry the texts.
struct PublishedFile {
    std::string_view Id;
    std::string_view Text;
};

@galaxy_arrays@
inline constexpr std::array<PublishedGalaxy, @galaxy_count@> PublishedGalaxies = {{
@galaxy_entries@}};

inline constexpr std::array<PublishedFile, @galaxy_count@> PublishedFiles = {{
@galaxy_files@}};

// NGC 3198's, by the names the mass model has always used.
inline constexpr const auto& PublishedRows = RowsNGC3198;
inline constexpr std::string_view PublishedFileText = FileNGC3198;

} // namespace model
]=] @ONLY)
