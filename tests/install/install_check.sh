#!/bin/sh
# Checks of the desktop integration and the Debian package.
#
#   install_check.sh desktop-entry <file.desktop>
#   install_check.sh metainfo      <file.metainfo.xml> <project version>
#   install_check.sh copyright     <copyright file> <source dir>
#   install_check.sh prefix        <build dir> <source dir> <app id>
#   install_check.sh deb           <build dir> <source dir> <app id> <project version>
#
# "prefix" installs the build tree into a temporary root with cmake --install, "deb" builds the
# package with cpack into a temporary directory and unpacks it; both then check the same layout.
set -eu

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/rotationskurve-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Validator output, one issue a line; empty when clean.
desktop_entry_issues() {
    # Astronomy has to sit under Education or Science, and the program belongs in both menus, so
    # the hint about two main categories is expected; anything else counts.
    desktop-file-validate "$1" 2>&1 | grep -v 'hint: .*contains more than one main category' || true
}

check_desktop_entry() {
    issues=$(desktop_entry_issues "$1")
    [ -z "$issues" ] || fail "desktop-file-validate $1:
$issues"
    for line in \
        'Type=Application' \
        'Name=Rotationskurve NGC3198' \
        'Exec=rotationskurve' \
        'Icon=rotationskurve' \
        'Terminal=false' \
        'Categories=Education;Science;Astronomy;' \
        'Actions=Aufgabe;' \
        '[Desktop Action Aufgabe]' \
        'Exec=rotationskurve --aufgabe'; do
        grep -qxF "$line" "$1" || fail "$1 lacks the line '$line'"
    done
    grep -q '^Comment=..*' "$1" || fail "$1 has no Comment"
}

check_metainfo() {
    appstreamcli validate --no-net --strict --pedantic "$1" >"$work/validate.txt" 2>&1 ||
        fail "appstreamcli validate $1:
$(cat "$work/validate.txt")"
    # The newest release named there is the one being built.
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1" | head -n 1)
    [ "$newest" = "$2" ] || fail "$1 names release '$newest' first, the project is at $2"
    grep -q '<image>https://' "$1" || fail "$1 has no screenshot address"
    grep -q '<url type="homepage">https://' "$1" || fail "$1 has no homepage address"
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$1" ||
        fail "$1 does not name GPL-3.0-or-later as the project licence"
}

# Debian's machine-readable copyright format: the header names the format, every paragraph
# holds "Field: value" lines and indented continuations, every Files paragraph names its
# copyright and licence, and every licence named there has a paragraph with its text.
dep5_issues() {
    awk '
        NR == 1 && $0 != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" {
            print "line 1 does not name the copyright format 1.0"
        }
        function end_paragraph() {
            if (files && (!copyright || license == "")) print "Files paragraph before line " NR " lacks Copyright or License"
            if (files && license != "") used[license] = NR
            if (!files && license != "" && text) defined[license] = 1
            files = copyright = text = 0; license = ""; field = ""
        }
        /^$/ { end_paragraph(); next }
        /^[ \t]/ {
            if (field == "") print "line " NR " continues no field"
            if (field == "License") text = 1
            next
        }
        /^[A-Za-z][A-Za-z0-9-]*:/ {
            field = substr($0, 1, index($0, ":") - 1)
            if (field == "Files") files = 1
            if (field == "Copyright") copyright = 1
            if (field == "License") { license = $2 }
            next
        }
        { print "line " NR " is neither a field nor a continuation: " $0 }
        END {
            end_paragraph()
            for (l in used) if (!(l in defined)) print "licence " l " has no paragraph with its text"
        }
    ' "$1"
}

check_copyright() {
    issues=$(dep5_issues "$1")
    [ -z "$issues" ] || fail "$1 is not in the copyright format:
$issues"
    grep -qx 'License: GPL-3+' "$1" || fail "$1 does not license the program under GPL-3+"
    grep -qF '/usr/share/common-licenses/GPL-3' "$1" ||
        fail "$1 does not point to /usr/share/common-licenses/GPL-3"
    # The text it points to is the text the sources ship.
    cmp -s "$2/COPYING" /usr/share/common-licenses/GPL-3 ||
        fail "COPYING differs from /usr/share/common-licenses/GPL-3"
    if grep -n '@[A-Z_]*@' "$1" >"$work/unfilled"; then
        fail "$1 keeps placeholders: $(cat "$work/unfilled")"
    fi
}

# The files a desktop looks for, relative to the installation prefix, and nothing else.
expected_files() {
    cat <<EOF
bin/rotationskurve
share/applications/$1.desktop
share/doc/rotationskurve/copyright
share/icons/hicolor/256x256/apps/rotationskurve.png
share/icons/hicolor/32x32/apps/rotationskurve.png
share/metainfo/$1.metainfo.xml
EOF
}

# check_layout <root> <prefix inside root> <source dir> <app id>
check_layout() {
    root=$1
    prefix=$root$2
    expected_files "$4" >"$work/expected"
    (cd "$root" && find . ! -type d | sed 's|^\./||') | sort >"$work/found"
    sed "s|^|${2#/}/|" "$work/expected" | sort >"$work/expected.rooted"
    diff -u "$work/expected.rooted" "$work/found" >&2 || fail "files under $root differ (above)"

    [ -x "$prefix/bin/rotationskurve" ] || fail "bin/rotationskurve is not executable"
    file -b "$prefix/bin/rotationskurve" | grep -q '^ELF ' || fail "bin/rotationskurve is no program"

    # size|picture: the installed icons are the window's icon pictures, byte for byte.
    for pair in "32x32|icon.png" "256x256|icon-256.png"; do
        installed=$prefix/share/icons/hicolor/${pair%%|*}/apps/rotationskurve.png
        cmp -s "$installed" "$3/assets/${pair#*|}" ||
            fail "$installed differs from assets/${pair#*|}"
    done

    copyright=$prefix/share/doc/rotationskurve/copyright
    if [ -f "$copyright" ]; then
        check_copyright "$copyright" "$3"
    fi
    desktop=$prefix/share/applications/$4.desktop
    if [ -f "$desktop" ]; then
        check_desktop_entry "$desktop"
    fi
    # Ties the metainfo to the desktop entry it names. The validator reads <root>/usr only, so
    # another prefix is shown to it there.
    tree=$root
    if [ "$2" != /usr ]; then
        tree=$work/tree
        mkdir -p "$tree"
        ln -s "$prefix" "$tree/usr"
    fi
    appstreamcli validate-tree --no-net --strict "$tree" >"$work/tree.txt" 2>&1 ||
        fail "appstreamcli validate-tree:
$(cat "$work/tree.txt")"
}

case "$1" in
desktop-entry)
    check_desktop_entry "$2"
    ;;
metainfo)
    check_metainfo "$2" "$3"
    ;;
copyright)
    check_copyright "$2" "$3"
    ;;
prefix)
    DESTDIR="$work/root" cmake --install "$2" --prefix /usr/local >"$work/install.log" 2>&1 ||
        fail "cmake --install: $(cat "$work/install.log")"
    check_layout "$work/root" /usr/local "$3" "$4"
    ;;
deb)
    build=$2
    version=$5
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    deb=$work/out/rotationskurve_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || {
        fail "no $deb"
        exit 1
    }
    dpkg-deb -x "$deb" "$work/root"
    check_layout "$work/root" /usr "$3" "$4"
    file -b "$work/root/usr/bin/rotationskurve" | grep -q ', stripped' ||
        fail "the packaged program keeps its debug symbols"

    # field|value
    for pair in \
        "Package|rotationskurve" \
        "Version|$version" \
        "Architecture|$(dpkg --print-architecture)" \
        "Section|education"; do
        got=$(dpkg-deb -f "$deb" "${pair%%|*}")
        [ "$got" = "${pair#*|}" ] || fail "${pair%%|*} is '$got', expected '${pair#*|}'"
    done
    maintainer=$(dpkg-deb -f "$deb" Maintainer)
    echo "$maintainer" | grep -q '<.*@.*>' || fail "the maintainer has no address"
    grep -qxF "Upstream-Contact: $maintainer" "$work/root/usr/share/doc/rotationskurve/copyright" ||
        fail "the copyright file's Upstream-Contact is not the maintainer '$maintainer'"
    dpkg-deb -f "$deb" Homepage | grep -q '^https://' || fail "the package has no Homepage"

    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort >"$work/depends"
    # The font is loaded at run time, so nothing derives it; libqt6gui6 brings the X11 plugin.
    needed="libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2"
    # Every Qt library the program links needs its package: libQt6Foo.so.6 is in libqt6foo6.
    linked=$(readelf -d "$work/root/usr/bin/rotationskurve" |
        sed -n 's/.*Shared library: \[libQt6\([A-Za-z]*\)\.so\.6\].*/libqt6\16/p' |
        tr '[:upper:]' '[:lower:]')
    [ -n "$linked" ] || fail "found no Qt library linked by the program"
    # shellcheck disable=SC2086 # both lists are split into package names on purpose
    for package in $(printf '%s\n' $needed $linked | sort -u); do
        grep -qxF "$package" "$work/depends" || fail "Depends lacks $package"
    done
    # Neither build-time packages nor a sanitizer runtime belong on a pupil's machine.
    if grep -E -e '-dev$' -e '^lib(asan|ubsan)' "$work/depends" >"$work/unwanted"; then
        fail "Depends names build-only packages: $(tr '\n' ' ' <"$work/unwanted")"
    fi
    ;;
*)
    echo "usage: $0 desktop-entry | metainfo | copyright | prefix | deb ..." >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
