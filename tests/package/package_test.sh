#!/usr/bin/env bash
# Packs this build with CPack, unpacks the package into a scratch root, runs the
# installed dtuctl end to end there (in a mount namespace where the build tree is
# an empty folder, when the system allows one) and checks the desktop files with
# their validators and the package with lintian.
# Argument: the build tree.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian update-mime-database; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/deps package installs it)"
        exit 77
    fi
done
work=$(mktemp -d /tmp/dtu-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/cpack/dtuconfig_*_amd64.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/dtuconfig /usr/bin/dtuctl /usr/bin/dtusim /usr/share/applications/dtuconfig.desktop \
            /usr/share/mime/packages/dtuconfig.xml /usr/share/metainfo/example.c_seed_1a47d614.dtuconfig.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/dtuconfig.svg /usr/share/icons/hicolor/48x48/apps/dtuconfig.png \
            /usr/share/man/man1/dtuctl.1.gz /usr/share/man/zh_CN/man1/dtuctl.1.gz /usr/share/man/man1/dtusim.1.gz \
            /usr/share/man/man1/plcsim.1.gz \
            /usr/share/man/man1/dtuconfig.1.gz /usr/share/doc/dtuconfig/copyright; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
# The programs are whole: no library of their own beside them.
if grep -E '\.so(\.[0-9]+)*$|^/usr/lib/.' "$work/contents" >"$work/libraries"; then
    fail "the package holds libraries: $(tr '\n' ' ' <"$work/libraries")"
fi
dpkg-deb -f "$deb" Depends | grep -q 'libxlsxwriter' || fail "no dependencies from the shared libraries"
# The station's database driver is loaded at run time: no library names it.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6sql6-sqlite' || fail "Depends lacks the station's SQLite driver"
dpkg-deb -f "$deb" Description | grep -q 'plcsim' || fail "the description does not name plcsim"

root=$work/root
dpkg -x "$deb" "$root"

# The Chinese man page in UTF-8 once, with its name and synopsis.
zh_page=$(zcat "$root/usr/share/man/zh_CN/man1/dtuctl.1.gz")
grep -qx 'dtuctl \\- 4G 云网关（DTU）与云 PLC 的命令行配置工具' <<<"$zh_page" || fail "the Chinese man page's NAME: $(grep -A1 '^.SH NAME' <<<"$zh_page")"
grep -qx '.SH SYNOPSIS' <<<"$zh_page" || fail "the Chinese man page has no SYNOPSIS"

# The run, as a script of its own so that it can go into a namespace.
cat >"$work/run.sh" <<'RUN'
set -eu
root=$1 data=$2
dtuctl=$root/usr/bin/dtuctl
"$dtuctl" import-table "$data/line.cloud2" "$data/in.csv"
"$dtuctl" export "$data/line.cloud2" "$data/cloud.xlsx"
"$dtuctl" export-table "$data/line.cloud2" "$data/table.xlsx"
"$dtuctl" export-table "$data/line.cloud2" "$data/table.csv"
"$dtuctl" import-table "$data/again.cloud2" "$data/table.xlsx"
"$dtuctl" show "$data/again.cloud2"
# The station's database and the Modbus link.
"$dtuctl" worklist import "$data/worklist.csv" --db "$data/station.db" >/dev/null
"$dtuctl" record export "$data/record.csv" --db "$data/station.db" >/dev/null
! "$dtuctl" --lang zh plc-read "$data/line.cloud2" --port "$data/no-port" 2>"$data/plc.txt"
RUN
data=$work/data
mkdir -p "$data"
printf '变量地址,本地数据类型,变量名称,对接名称\n4X(D)10,无符号16位,温度,D10\n0X(M)3,位变量,阀门,M3\n' >"$data/in.csv"
printf 'DeviceID,DeviceKey\nD001,K001\n' >"$data/worklist.csv"
if unshare -rm true 2>/dev/null; then
    unshare -rm bash -c 'mount -t tmpfs none "$0" && exec bash "$1" "$2" "$3"' \
        "$build" "$work/run.sh" "$root" "$data" >"$data/show.txt" || fail "the installed dtuctl failed"
else
    echo "note: no mount namespace here; the build tree stays in place during the run"
    bash "$work/run.sh" "$root" "$data" >"$data/show.txt" || fail "the installed dtuctl failed"
fi
[ "$(head -c 2 "$data/cloud.xlsx")" = PK ] || fail "the cloud sheet is no workbook"
grep -q '温度' "$data/table.csv" || fail "the table file lacks the variable"
grep -q '阀门' "$data/show.txt" || fail "the table did not come back through the workbook"
grep -q '时间,串口' "$data/record.csv" || fail "the record did not come from the station's database"
grep -q '端口不存在' "$data/plc.txt" || fail "plc-read did not reach the Modbus link: $(cat "$data/plc.txt")"

# The desktop's files, as the desktop reads them.
desktop-file-validate "$root/usr/share/applications/dtuconfig.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.c_seed_1a47d614.dtuconfig.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "appstreamcli validate"; }
update-mime-database "$root/usr/share/mime"
grep -q '^[0-9]*:application/x-dtuconfig-project:\*\.cloud2$' "$root/usr/share/mime/globs2" ||
    fail "the project type does not match *.cloud2"
grep -q '^Exec=dtuconfig %f$' "$root/usr/share/applications/dtuconfig.desktop" || fail "the entry does not open a file"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then
    cat "$work/lintian.log"
    fail "lintian reports errors"
fi
echo "package $(basename "$deb") checked"
