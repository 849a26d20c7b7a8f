<?xml version="1.0" encoding="UTF-8"?>
<!-- The student summary page: the rows of the student summary sheet as one table. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="filename" select="'report'"/>

  <xsl:variable name="course" select="/Root/Course"/>
  <xsl:variable name="columns" select="$course/Report/Hdr/col"/>
  <xsl:variable name="k" select="count($columns)"/>
  <xsl:variable name="sessions" select="$course/Sessions/Session"/>
  <xsl:variable name="totals" select="$course/OverallTotals"/>
  <xsl:variable name="width" select="$k + 4 + count($sessions) + number(not($sessions))"/>

  <xsl:template name="averageText">
    <xsl:param name="attribute"/>
    <xsl:value-of select="concat($totals/CAP/@*[name() = $attribute], ' (', $totals/CAPercent/@*[name() = $attribute], ')')"/>
  </xsl:template>

  <xsl:template name="courseRow">
    <xsl:param name="label"/>
    <xsl:param name="node"/>
    <xsl:param name="attribute"/>
    <xsl:param name="class"/>
    <tr>
      <xsl:if test="$k &gt; 1"><td colspan="{$k - 1}"></td></xsl:if>
      <td class="{$class}"><xsl:value-of select="$label"/></td>
      <td class="{$class}">-</td>
      <td class="{$class}"><xsl:value-of select="$node/@Total"/></td>
      <td class="{$class}"><xsl:value-of select="$node/@Perf"/></td>
      <td class="{$class}"><xsl:value-of select="$node/@Part"/></td>
      <xsl:for-each select="$sessions">
        <td class="{$class}"><xsl:value-of select="@*[name() = $attribute]"/></td>
      </xsl:for-each>
    </tr>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <head>
        <meta name="Generator" content="Tallomir"/>
        <title><xsl:value-of select="$course/Report/Title"/></title>
        <style type="text/css">
table { border-collapse: collapse; }
td { font-family: Verdana, sans-serif; font-size: 12pt; padding: 1px 4px; white-space: nowrap; }
.xl65 { font-size: 16pt; font-weight: 700; }
.xl66 { background: #FAF4C5; }
.xl67 { background: #FAF4C5; text-align: center; }
.xl68 { background: #FBF5CF; font-weight: 700; }
.xl69 { background: #FBF5CF; text-align: center; }
.xl70 { background: #BFBFBF; font-weight: 700; border: 1px solid #000000; text-align: center; }
.xl71 { background: #D9D9D9; font-weight: 700; border: 1px solid #000000; text-align: center; }
.xl72 { border: 1px solid #000000; }
.xl73 { border: 1px solid #000000; background: #FBF5CF; text-align: center; }
.xl74 { border: 1px solid #000000; text-align: center; }
.xl75 { font-size: 10pt; font-weight: 700; border: 1px solid #000000; background: #FBF5CF; text-align: center; }
.xl76 { font-size: 10pt; font-weight: 700; border: 1px solid #000000; text-align: center; }
.xl108 { font-weight: 700; color: #FF0000; border: 1px solid #000000; text-align: center; }
        </style>
      </head>
      <body>
        <table border="0" cellpadding="0" cellspacing="0">
          <xsl:for-each select="$columns">
            <col width="{substring('244098093', 3 * position() - 2, 3)}"/>
          </xsl:for-each>
          <col width="86"/><col width="72"/><col width="96"/><col width="108"/>
          <xsl:for-each select="$sessions"><col width="123"/></xsl:for-each>
          <tr><td class="xl65" colspan="{$width}"><xsl:value-of select="$course/Report/Title"/></td></tr>
          <tr><td colspan="{$width}"><xsl:value-of select="$course/@name"/></td></tr>
          <tr><td colspan="{$width}"><xsl:value-of select="$course/Report/genDt"/></td></tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr><td class="xl66">Number of Sessions</td><td class="xl67"><xsl:value-of select="count($sessions)"/></td></tr>
          <tr><td class="xl66">Number of Students in Course</td><td class="xl67"><xsl:value-of select="$course/@nStud"/></td></tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr>
            <td class="xl68">OVERALL TOTALS</td>
            <td class="xl68" colspan="2">Total</td><td class="xl68">Performance</td><td class="xl68" colspan="2">Participation</td>
          </tr>
          <tr>
            <td class="xl69">Possible Points:</td>
            <td class="xl69" colspan="2"><xsl:value-of select="$totals/PP/@Total"/></td>
            <td class="xl69"><xsl:value-of select="$totals/PP/@Perf"/></td>
            <td class="xl69" colspan="2"><xsl:value-of select="$totals/PP/@Part"/></td>
          </tr>
          <tr>
            <td class="xl69">Class Average Points:</td>
            <td class="xl69" colspan="2"><xsl:call-template name="averageText"><xsl:with-param name="attribute" select="'Total'"/></xsl:call-template></td>
            <td class="xl69"><xsl:call-template name="averageText"><xsl:with-param name="attribute" select="'Perf'"/></xsl:call-template></td>
            <td class="xl69" colspan="2"><xsl:call-template name="averageText"><xsl:with-param name="attribute" select="'Part'"/></xsl:call-template></td>
          </tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr>
            <xsl:if test="$k &gt; 0"><td colspan="{$k}"></td></xsl:if>
            <td class="xl70" colspan="4">Totals</td>
            <td class="xl70">
              <xsl:if test="count($sessions) &gt; 1"><xsl:attribute name="colspan"><xsl:value-of select="count($sessions)"/></xsl:attribute></xsl:if>
              <xsl:text>Session</xsl:text>
            </td>
          </tr>
          <tr>
            <xsl:for-each select="$columns"><td class="xl71"><xsl:value-of select="@n"/></td></xsl:for-each>
            <td class="xl71">Student %</td><td class="xl71">Total</td><td class="xl71">Perform.</td><td class="xl71">Partic.</td>
            <xsl:for-each select="$sessions"><td class="xl71"><xsl:value-of select="."/></td></xsl:for-each>
          </tr>
          <xsl:for-each select="$course/Students/Student">
            <xsl:variable name="student" select="."/>
            <tr>
              <xsl:for-each select="$columns">
                <xsl:variable name="attrib" select="@attrib"/>
                <td class="xl72"><xsl:value-of select="($student/@name[$attrib = '@name'] | $student/@id[$attrib = '@StudentId'] | $student/@cid[$attrib = '@RemoteId'])"/></td>
              </xsl:for-each>
              <td class="xl73"><xsl:value-of select="@percent"/></td>
              <td class="xl73"><xsl:value-of select="@total"/></td>
              <td class="xl74"><xsl:value-of select="@perf"/></td>
              <td class="xl74"><xsl:value-of select="@partic"/></td>
              <xsl:for-each select="Sessions/Session">
                <td>
                  <xsl:attribute name="class">
                    <xsl:choose><xsl:when test="@Score = 'Ab'">xl108</xsl:when><xsl:otherwise>xl74</xsl:otherwise></xsl:choose>
                  </xsl:attribute>
                  <xsl:value-of select="@Score"/>
                </td>
              </xsl:for-each>
            </tr>
          </xsl:for-each>
          <xsl:call-template name="courseRow">
            <xsl:with-param name="label" select="'Possible Points'"/><xsl:with-param name="node" select="$totals/PP"/>
            <xsl:with-param name="attribute" select="'PP'"/><xsl:with-param name="class" select="'xl75'"/>
          </xsl:call-template>
          <xsl:call-template name="courseRow">
            <xsl:with-param name="label" select="'Average Points'"/><xsl:with-param name="node" select="$totals/CAP"/>
            <xsl:with-param name="attribute" select="'Avg'"/><xsl:with-param name="class" select="'xl76'"/>
          </xsl:call-template>
          <xsl:call-template name="courseRow">
            <xsl:with-param name="label" select="'Average %'"/><xsl:with-param name="node" select="$totals/CAPercent"/>
            <xsl:with-param name="attribute" select="'AvgPer'"/><xsl:with-param name="class" select="'xl75'"/>
          </xsl:call-template>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
