// The processor time of Chromium's processes, read from /proc: every process descended from
// this one, sorted by the kind Chromium gives it on its command line.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());

function readStat(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name in parentheses may hold blanks: the fields start after its closing one.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { ppid: Number(fields[1]), cpuTicks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return null;
  }
}

function kindOf(pid) {
  let commandLine = '';
  try {
    commandLine = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
  } catch {
    return 'gone';
  }
  const type = /--type=(\S+)/.exec(commandLine)?.[1];
  if (!type) return 'browser';
  if (type === 'utility') {
    const service = /--utility-sub-type=(\S+)/.exec(commandLine)?.[1] ?? 'utility';
    return service.startsWith('audio.') ? 'audio' : 'utility';
  }
  return { renderer: 'renderer', 'gpu-process': 'gpu', zygote: 'zygote' }[type] ?? type;
}

// Processor seconds used so far by each kind of process below `ancestor`.
export function cpuSecondsByKind(ancestor = process.pid) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = readStat(name);
    if (!stat) continue;
    parents.set(Number(name), stat.ppid);
    ticks.set(Number(name), stat.cpuTicks);
  }
  const below = (pid) => {
    for (let p = parents.get(pid); p !== undefined && p > 1; p = parents.get(p)) {
      if (p === ancestor) return true;
    }
    return false;
  };
  const seconds = {};
  for (const [pid, used] of ticks) {
    if (!below(pid)) continue;
    const kind = kindOf(pid);
    seconds[kind] = (seconds[kind] ?? 0) + used / ticksPerSecond;
  }
  return seconds;
}

// The share of one core each kind used between two readings over wallSeconds.
export function coreShares(before, after, wallSeconds) {
  const shares = {};
  for (const kind of new Set([...Object.keys(before), ...Object.keys(after)])) {
    shares[kind] = ((after[kind] ?? 0) - (before[kind] ?? 0)) / wallSeconds;
  }
  return shares;
}
