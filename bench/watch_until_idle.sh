# Sourced by the window benches: watches a started program until its
# processor time stops growing for 2 s (the editor lays a text out in steps)
# or LIMIT seconds pass, then prints "CPU_SECONDS PEAK_KB SECONDS IDLE"
# (IDLE: yes or no). The program is left running.
#   watch_until_idle PID LIMIT
watch_until_idle() {
  local pid=$1 limit=$2 start last=-1 still=0 idle=no cpu=0 kb
  start=$(date +%s)
  while kill -0 "$pid" 2>/dev/null && (($(date +%s) - start < limit)); do
    sleep 0.5
    cpu=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null) || break
    if [ "$cpu" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$cpu
    if ((still >= 4)); then idle=yes; break; fi
  done
  kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  echo "$(awk -v t="$cpu" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t / hz }') ${kb:-0}" \
    "$(($(date +%s) - start)) $idle"
}
