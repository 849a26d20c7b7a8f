<?xml version="1.0" encoding="UTF-8"?>
<!-- The student summary sheet: counts, the overall totals box and one row per
     student with a column per session, then the course rows. No formulas. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
  <xsl:import href="HelperExcel.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:variable name="table" select="document('list02.xml')/strings"/>
  <xsl:variable name="course" select="/Root/Course"/>
  <xsl:variable name="columns" select="$course/Report/Hdr/col"/>
  <xsl:variable name="k" select="count($columns)"/>
  <xsl:variable name="sessions" select="$course/Sessions/Session"/>
  <xsl:variable name="students" select="$course/Students/Student"/>
  <xsl:variable name="totals" select="$course/OverallTotals"/>
  <xsl:variable name="bottomRow" select="15 + count($students)"/>

  <xsl:template name="letter">
    <xsl:param name="number"/>
    <xsl:call-template name="columnName">
      <xsl:with-param name="number" select="$number"/>
      <xsl:with-param name="table" select="$table"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="text">
    <xsl:param name="column"/>
    <xsl:param name="row"/>
    <xsl:param name="style"/>
    <xsl:param name="value"/>
    <xsl:variable name="col"><xsl:call-template name="letter"><xsl:with-param name="number" select="$column"/></xsl:call-template></xsl:variable>
    <xsl:call-template name="textCell">
      <xsl:with-param name="ref" select="concat($col, $row)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="value" select="$value"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="value">
    <xsl:param name="column"/>
    <xsl:param name="row"/>
    <xsl:param name="style"/>
    <xsl:param name="value"/>
    <xsl:variable name="col"><xsl:call-template name="letter"><xsl:with-param name="number" select="$column"/></xsl:call-template></xsl:variable>
    <xsl:call-template name="valueCell">
      <xsl:with-param name="ref" select="concat($col, $row)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="value" select="$value"/>
    </xsl:call-template>
  </xsl:template>

  <!-- "Possible Points", "Average Points" or "Average %" below the students. -->
  <xsl:template name="courseRow">
    <xsl:param name="row"/>
    <xsl:param name="label"/>
    <xsl:param name="labelStyle"/>
    <xsl:param name="style"/>
    <xsl:param name="totalsNode"/>
    <xsl:param name="attribute"/>
    <row r="{$row}">
      <xsl:call-template name="text">
        <xsl:with-param name="column" select="$k"/><xsl:with-param name="row" select="$row"/>
        <xsl:with-param name="style" select="$labelStyle"/><xsl:with-param name="value" select="$label"/>
      </xsl:call-template>
      <xsl:call-template name="text">
        <xsl:with-param name="column" select="$k + 1"/><xsl:with-param name="row" select="$row"/>
        <xsl:with-param name="style" select="$style"/><xsl:with-param name="value" select="'-'"/>
      </xsl:call-template>
      <xsl:call-template name="value">
        <xsl:with-param name="column" select="$k + 2"/><xsl:with-param name="row" select="$row"/>
        <xsl:with-param name="style" select="$style"/><xsl:with-param name="value" select="$totalsNode/@Total"/>
      </xsl:call-template>
      <xsl:call-template name="value">
        <xsl:with-param name="column" select="$k + 3"/><xsl:with-param name="row" select="$row"/>
        <xsl:with-param name="style" select="$style"/><xsl:with-param name="value" select="$totalsNode/@Perf"/>
      </xsl:call-template>
      <xsl:call-template name="value">
        <xsl:with-param name="column" select="$k + 4"/><xsl:with-param name="row" select="$row"/>
        <xsl:with-param name="style" select="$style"/><xsl:with-param name="value" select="$totalsNode/@Part"/>
      </xsl:call-template>
      <xsl:for-each select="$sessions">
        <xsl:call-template name="value">
          <xsl:with-param name="column" select="$k + 4 + position()"/><xsl:with-param name="row" select="$row"/>
          <xsl:with-param name="style" select="$style"/><xsl:with-param name="value" select="@*[name() = $attribute]"/>
        </xsl:call-template>
      </xsl:for-each>
    </row>
  </xsl:template>

  <xsl:template name="averageText">
    <xsl:param name="attribute"/>
    <xsl:variable name="points" select="$totals/CAP/@*[name() = $attribute]"/>
    <xsl:variable name="percent" select="$totals/CAPercent/@*[name() = $attribute]"/>
    <xsl:value-of select="concat($points, ' (', $percent, ')')"/>
  </xsl:template>

  <xsl:template match="/">
    <xsl:variable name="sessionCount" select="count($sessions)"/>
    <xsl:variable name="firstSession"><xsl:call-template name="letter"><xsl:with-param name="number" select="$k + 5"/></xsl:call-template></xsl:variable>
    <xsl:variable name="lastSession"><xsl:call-template name="letter"><xsl:with-param name="number" select="$k + 4 + $sessionCount"/></xsl:call-template></xsl:variable>
    <worksheet>
      <sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>
      <sheetFormatPr baseColWidth="10" defaultRowHeight="15"/>
      <cols>
        <col min="1" max="1" width="40.66" customWidth="1"/>
        <col min="2" max="4" width="22.33" customWidth="1"/>
        <col min="5" max="5" width="20" customWidth="1"/>
        <xsl:if test="$k + 4 + $sessionCount &gt;= 6">
          <col min="6" max="{$k + 4 + $sessionCount}" width="26.5" customWidth="1"/>
        </xsl:if>
      </cols>
      <sheetData>
        <row r="1">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A1'"/><xsl:with-param name="style" select="1"/>
            <xsl:with-param name="value" select="$course/Report/Title"/>
          </xsl:call-template>
        </row>
        <row r="2">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A2'"/><xsl:with-param name="value" select="$course/@name"/>
          </xsl:call-template>
        </row>
        <row r="3">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A3'"/><xsl:with-param name="value" select="$course/Report/genDt"/>
          </xsl:call-template>
        </row>
        <row r="5">
          <c r="A5" s="23" t="inlineStr"><is><t>Number of Sessions</t></is></c>
          <c r="B5" s="24"><v><xsl:value-of select="$sessionCount"/></v></c>
        </row>
        <row r="6">
          <c r="A6" s="23" t="inlineStr"><is><t>Number of Students in Course</t></is></c>
          <xsl:call-template name="valueCell">
            <xsl:with-param name="ref" select="'B6'"/><xsl:with-param name="style" select="24"/>
            <xsl:with-param name="value" select="$course/@nStud"/>
          </xsl:call-template>
        </row>
        <row r="8">
          <c r="A8" s="21" t="inlineStr"><is><t>OVERALL TOTALS</t></is></c>
          <c r="B8" s="22" t="inlineStr"><is><t>Total</t></is></c><c r="C8" s="22"/>
          <c r="D8" s="22" t="inlineStr"><is><t>Performance</t></is></c>
          <c r="E8" s="22" t="inlineStr"><is><t>Participation</t></is></c><c r="F8" s="59"/>
        </row>
        <row r="9">
          <c r="A9" s="8" t="inlineStr"><is><t>Possible Points:</t></is></c>
          <xsl:call-template name="valueCell">
            <xsl:with-param name="ref" select="'B9'"/><xsl:with-param name="style" select="9"/>
            <xsl:with-param name="value" select="$totals/PP/@Total"/>
          </xsl:call-template>
          <c r="C9" s="9"/>
          <xsl:call-template name="valueCell">
            <xsl:with-param name="ref" select="'D9'"/><xsl:with-param name="style" select="9"/>
            <xsl:with-param name="value" select="$totals/PP/@Perf"/>
          </xsl:call-template>
          <xsl:call-template name="valueCell">
            <xsl:with-param name="ref" select="'E9'"/><xsl:with-param name="style" select="9"/>
            <xsl:with-param name="value" select="$totals/PP/@Part"/>
          </xsl:call-template>
          <c r="F9" s="61"/>
        </row>
        <row r="10">
          <c r="A10" s="8" t="inlineStr"><is><t>Class Average Points:</t></is></c>
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'B10'"/><xsl:with-param name="style" select="60"/>
            <xsl:with-param name="value"><xsl:call-template name="averageText"><xsl:with-param name="attribute" select="'Total'"/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
          <c r="C10" s="60"/>
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'D10'"/><xsl:with-param name="style" select="60"/>
            <xsl:with-param name="value"><xsl:call-template name="averageText"><xsl:with-param name="attribute" select="'Perf'"/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'E10'"/><xsl:with-param name="style" select="60"/>
            <xsl:with-param name="value"><xsl:call-template name="averageText"><xsl:with-param name="attribute" select="'Part'"/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
          <c r="F10" s="61"/>
        </row>
        <row r="13">
          <xsl:call-template name="text">
            <xsl:with-param name="column" select="$k + 1"/><xsl:with-param name="row" select="13"/>
            <xsl:with-param name="style" select="56"/><xsl:with-param name="value" select="'Totals'"/>
          </xsl:call-template>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 2"/><xsl:with-param name="row" select="13"/><xsl:with-param name="style" select="57"/></xsl:call-template>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 3"/><xsl:with-param name="row" select="13"/><xsl:with-param name="style" select="57"/></xsl:call-template>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 4"/><xsl:with-param name="row" select="13"/><xsl:with-param name="style" select="58"/></xsl:call-template>
          <xsl:call-template name="text">
            <xsl:with-param name="column" select="$k + 5"/><xsl:with-param name="row" select="13"/>
            <xsl:with-param name="style" select="56"/><xsl:with-param name="value" select="'Session'"/>
          </xsl:call-template>
          <xsl:for-each select="$sessions[position() &gt; 1]">
            <xsl:call-template name="text">
              <xsl:with-param name="column" select="$k + 5 + position()"/><xsl:with-param name="row" select="13"/>
              <xsl:with-param name="style" select="57 + number(position() = last())"/>
            </xsl:call-template>
          </xsl:for-each>
        </row>
        <row r="14">
          <xsl:for-each select="$columns">
            <xsl:call-template name="text">
              <xsl:with-param name="column" select="position()"/><xsl:with-param name="row" select="14"/>
              <xsl:with-param name="style" select="10"/><xsl:with-param name="value" select="@n"/>
            </xsl:call-template>
          </xsl:for-each>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 1"/><xsl:with-param name="row" select="14"/><xsl:with-param name="style" select="25"/><xsl:with-param name="value" select="'Student %'"/></xsl:call-template>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 2"/><xsl:with-param name="row" select="14"/><xsl:with-param name="style" select="25"/><xsl:with-param name="value" select="'Total'"/></xsl:call-template>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 3"/><xsl:with-param name="row" select="14"/><xsl:with-param name="style" select="25"/><xsl:with-param name="value" select="'Perform.'"/></xsl:call-template>
          <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 4"/><xsl:with-param name="row" select="14"/><xsl:with-param name="style" select="25"/><xsl:with-param name="value" select="'Partic.'"/></xsl:call-template>
          <xsl:for-each select="$sessions">
            <xsl:call-template name="text">
              <xsl:with-param name="column" select="$k + 4 + position()"/><xsl:with-param name="row" select="14"/>
              <xsl:with-param name="style" select="35"/><xsl:with-param name="value" select="."/>
            </xsl:call-template>
          </xsl:for-each>
        </row>
        <xsl:for-each select="$students">
          <xsl:variable name="row" select="14 + position()"/>
          <xsl:variable name="student" select="."/>
          <row r="{$row}">
            <xsl:for-each select="$columns">
              <xsl:variable name="attrib" select="@attrib"/>
              <xsl:call-template name="text">
                <xsl:with-param name="column" select="position()"/><xsl:with-param name="row" select="$row"/>
                <xsl:with-param name="style" select="2"/>
                <xsl:with-param name="value" select="($student/@name[$attrib = '@name'] | $student/@id[$attrib = '@StudentId'] | $student/@cid[$attrib = '@RemoteId'])"/>
              </xsl:call-template>
            </xsl:for-each>
            <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 1"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="style" select="27"/><xsl:with-param name="value" select="@percent"/></xsl:call-template>
            <xsl:call-template name="value"><xsl:with-param name="column" select="$k + 2"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="style" select="40"/><xsl:with-param name="value" select="@total"/></xsl:call-template>
            <xsl:call-template name="value"><xsl:with-param name="column" select="$k + 3"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="style" select="41"/><xsl:with-param name="value" select="@perf"/></xsl:call-template>
            <xsl:call-template name="value"><xsl:with-param name="column" select="$k + 4"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="style" select="42"/><xsl:with-param name="value" select="@partic"/></xsl:call-template>
            <xsl:for-each select="Sessions/Session">
              <xsl:choose>
                <xsl:when test="@Score = 'Ab'">
                  <xsl:call-template name="text"><xsl:with-param name="column" select="$k + 4 + position()"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="style" select="50"/><xsl:with-param name="value" select="'Ab'"/></xsl:call-template>
                </xsl:when>
                <xsl:otherwise>
                  <xsl:call-template name="value"><xsl:with-param name="column" select="$k + 4 + position()"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="style" select="41"/><xsl:with-param name="value" select="@Score"/></xsl:call-template>
                </xsl:otherwise>
              </xsl:choose>
            </xsl:for-each>
          </row>
        </xsl:for-each>
        <xsl:call-template name="courseRow">
          <xsl:with-param name="row" select="$bottomRow"/><xsl:with-param name="label" select="'Possible Points'"/>
          <xsl:with-param name="labelStyle" select="43"/><xsl:with-param name="style" select="44"/>
          <xsl:with-param name="totalsNode" select="$totals/PP"/><xsl:with-param name="attribute" select="'PP'"/>
        </xsl:call-template>
        <xsl:call-template name="courseRow">
          <xsl:with-param name="row" select="$bottomRow + 1"/><xsl:with-param name="label" select="'Average Points'"/>
          <xsl:with-param name="labelStyle" select="45"/><xsl:with-param name="style" select="46"/>
          <xsl:with-param name="totalsNode" select="$totals/CAP"/><xsl:with-param name="attribute" select="'Avg'"/>
        </xsl:call-template>
        <xsl:call-template name="courseRow">
          <xsl:with-param name="row" select="$bottomRow + 2"/><xsl:with-param name="label" select="'Average %'"/>
          <xsl:with-param name="labelStyle" select="39"/><xsl:with-param name="style" select="47"/>
          <xsl:with-param name="totalsNode" select="$totals/CAPercent"/><xsl:with-param name="attribute" select="'AvgPer'"/>
        </xsl:call-template>
      </sheetData>
      <mergeCells>
        <mergeCell ref="B8:C8"/><mergeCell ref="E8:F8"/>
        <mergeCell ref="B9:C9"/><mergeCell ref="E9:F9"/>
        <mergeCell ref="B10:C10"/><mergeCell ref="E10:F10"/>
        <xsl:variable name="first"><xsl:call-template name="letter"><xsl:with-param name="number" select="$k + 1"/></xsl:call-template></xsl:variable>
        <xsl:variable name="last"><xsl:call-template name="letter"><xsl:with-param name="number" select="$k + 4"/></xsl:call-template></xsl:variable>
        <mergeCell ref="{$first}13:{$last}13"/>
        <xsl:if test="$sessionCount &gt; 1">
          <mergeCell ref="{$firstSession}13:{$lastSession}13"/>
        </xsl:if>
      </mergeCells>
      <pageMargins left="0.75" right="0.75" top="1" bottom="1" header="0.5" footer="0.5"/>
    </worksheet>
  </xsl:template>
</xsl:stylesheet>
